# The print settings window's layout: positions and sizes in pixels of the client area.
LABEL_FONT = ('B Nazanin', 12, True)
EDIT_FONT = ('B Nazanin', 10, True)
WINDOW = dict(cls='PrintSettingsWindow', name='TForm4', title='تنظیمات', width=608, height=382,
              font=('Tahoma', 8, False))

# Place by place, top to bottom: label, caption, edit box.
PLACES = [
    ('Label1', 'نام شرکت:', 'DBEdit2'),
    ('Label2', 'توضیحات کوتاه:', 'DBEdit3'),
    ('Label3', 'توضیحات بعدی:', 'DBEdit4'),
    ('Label4', 'عنوان برگه :', 'DBEdit1'),
    ('Label5', 'متن دلخواه:', 'DBEdit5'),
    ('Label6', 'متن دلخواه:', 'DBEdit6'),
    ('Label7', 'پابرگ:', 'DBEdit7'),
    ('Label8', 'پابرگ:', 'DBEdit8'),
]

CONTROLS = []
for i, (label, caption, edit) in enumerate(PLACES):
    top = 22 + 34 * i
    CONTROLS.append(dict(kind='QLabel', name=label, x=476, y=top - 1, w=94, h=28, text=caption, font=LABEL_FONT))
    CONTROLS.append(dict(kind='orv::DBEdit', name=edit, x=37, y=top, w=433, h=28, font=EDIT_FONT))
CONTROLS.append(dict(kind='orv::DBNavigator', name='DBNavigator1', x=39, y=294, w=432, h=45))

TABORDER = [edit for _, _, edit in PLACES] + ['DBNavigator1']
