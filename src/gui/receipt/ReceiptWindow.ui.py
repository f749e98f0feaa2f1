# The receipt window's layout: positions and sizes in pixels of the client area.
# Each data control has its caption on its right, hugging the control; the "تومان" labels stand on the left.
WINDOW_FONT = ('Tahoma', 8, False)
FIELD = ('Tahoma', 11, False)
CAPTION = ('B Mitra', 11, True)
STATUS_CAPTION = ('B Nazanin', 11, True)
COMMAND = ('B Titr', 9, True)
PRINT = ('Tahoma', 10, False)
WIDTH, HEIGHT = 646, 541

WINDOW = dict(cls='ReceiptWindow', name='TForm3', title='ثبت و ویرایش اطلاعات', width=WIDTH, height=HEIGHT,
              font=WINDOW_FONT)


def align(*flags):
    return '<property name="alignment"><set>%s</set></property>' % '|'.join(flags)


def direction(value):
    return '<property name="layoutDirection"><enum>Qt::%s</enum></property>' % value


def focus(policy):
    return '<property name="focusPolicy"><enum>Qt::%s</enum></property>' % policy


LEFT_TEXT = align('Qt::AlignLeft', 'Qt::AlignAbsolute', 'Qt::AlignVCenter')
HUG_CONTROL = LEFT_TEXT                                      # a caption's end touches the control on its left
HUG_RIGHT = align('Qt::AlignRight', 'Qt::AlignAbsolute', 'Qt::AlignVCenter')

# name, kind, box (left, top, width, height), caption, caption right edge, caption font, extra properties
FIELDS = [
    ('DBEdit1', 'orv::DBEdit', (449, 13, 66, 26), 'شماره رسید :', 643, CAPTION,
     ['<property name="styleSheet"><string notr="true">background-color: rgb(200, 200, 200);</string></property>',
      focus('NoFocus')]),
    ('DBEdit2', 'orv::DBEdit', (46, 12, 304, 26), 'نام تحویل دهنده:', 446, CAPTION, []),
    ('DBEdit3', 'orv::DBEdit', (46, 44, 455, 26), 'آدرس مشتری : ', 643, CAPTION, []),
    ('DBEdit4', 'orv::DBEdit', (309, 76, 216, 26), 'شماره تماس:', 643, CAPTION, [direction('LeftToRight')]),
    ('DBEdit5', 'orv::DBEdit', (76, 76, 133, 26), 'شرکت سازنده : ', 306, CAPTION,
     [direction('LeftToRight'), focus('ClickFocus')]),
    ('DBEdit19', 'orv::DBEdit', (193, 107, 307, 26), 'مدل و مشخصات : ', 643, CAPTION, [LEFT_TEXT]),
    ('DBEdit6', 'orv::DBEdit', (439, 139, 84, 26), 'رنگ دستگاه : ', 643, CAPTION, []),
    ('DBEdit7', 'orv::DBEdit', (41, 140, 209, 26), 'سریال :', 300, CAPTION, [LEFT_TEXT]),
    ('DBEdit8', 'orv::DBEdit', (414, 171, 121, 26), 'تاریخ ورود :', 643, CAPTION, [LEFT_TEXT]),
    ('DBEdit9', 'orv::DBEdit', (207, 171, 126, 26), 'تاریخ تحویل :', 412, CAPTION, [LEFT_TEXT]),
    ('DBEdit10', 'orv::DBEdit', (401, 244, 108, 26), 'وضعیت گارانتی : ', 643, CAPTION, []),
    ('DBEdit20', 'orv::DBEdit', (47, 208, 442, 26), 'ایراد از نظر مشتری : ', 643, CAPTION, []),
    ('DBEdit11', 'orv::DBEdit', (242, 244, 65, 26), 'حداقل هزینه :', 399, CAPTION, []),
    ('DBEdit12', 'orv::DBEdit', (76, 240, 70, 26), 'پرداختی :', 202, CAPTION, []),
    ('DBEdit13', 'orv::DBEdit', (293, 276, 253, 26), 'ملحقات : ', 643, CAPTION, []),
    ('DBEdit14', 'orv::DBEdit', (60, 277, 159, 26), 'تعمیرکار :', 291, CAPTION, []),
    ('DBMemo1', 'orv::DBMemo', (41, 373, 266, 58), 'توضیحات :', 403, CAPTION,
     ['<property name="tabChangesFocus"><bool>true</bool></property>']),
    ('DBEdit22', 'orv::DBEdit', (405, 405, 109, 21), 'محل نگهداری:', 643, STATUS_CAPTION,
     ['<property name="placeholderText"><string>مثلا قفسه شماره 2</string></property>']),
    ('DBEdit15', 'orv::DBEdit', (60, 309, 452, 26), 'قطعات مصرفی :', 643, CAPTION, []),
    ('DBEdit16', 'orv::DBEdit', (415, 341, 112, 26), 'هزینه قطعات :', 643, CAPTION, []),
    # The narrowest gap of the window: a point smaller, so that the caption is not cut.
    ('DBEdit17', 'orv::DBEdit', (225, 339, 121, 26), 'هزینه نهایی: ', 414, ('B Mitra', 10, True), []),
    ('DBEdit18', 'orv::DBEdit', (405, 373, 109, 26), 'وضعیت تعمیر:', 643, STATUS_CAPTION,
     ['<property name="contextMenuPolicy"><enum>Qt::CustomContextMenu</enum></property>']),
]

CONTROLS = []
for name, kind, (x, y, w, h), caption, right, caption_font, extra in FIELDS:
    control = dict(kind=kind, name=name, x=x, y=y, w=w, h=h, font=WINDOW_FONT if name == 'DBEdit22' else FIELD,
                   props=list(extra))
    if name == 'DBEdit1':
        control.update(enabled=False, readonly=True)
    CONTROLS.append(control)
    left = x + w + 3
    CONTROLS.append(dict(kind='QLabel', name=name + 'Caption', x=left, y=y, w=right - left, h=h if h < 30 else 26,
                         text=caption, font=caption_font, props=[HUG_CONTROL]))

# The currency stands at the left of the two charges.
CONTROLS += [
    dict(kind='QLabel', name='DBEdit11Currency', x=203, y=244, w=36, h=26, text='تومان', font=CAPTION, props=[HUG_RIGHT]),
    dict(kind='QLabel', name='DBEdit12Currency', x=30, y=240, w=43, h=26, text='تومان', font=CAPTION, props=[HUG_RIGHT]),
]

CONTROLS += [
    dict(kind='QPushButton', name='ButtonAddNew', x=505, y=508, w=100, h=25, text='ورودی جدید', font=COMMAND),
    dict(kind='QPushButton', name='ButtonSave', x=393, y=508, w=100, h=25, text='ذخیره', font=COMMAND),
    dict(kind='QPushButton', name='ButtonCancel', x=284, y=508, w=100, h=25, text='لغو تغییرات', font=COMMAND),
    dict(kind='QPushButton', name='ButtonBack', x=175, y=508, w=100, h=25, text='بازگشت', font=COMMAND),
    dict(kind='orv::DBNavigator', name='DBNavigator1', x=175, y=462, w=450, h=40),
    dict(kind='QPushButton', name='ButtonPrint', x=24, y=477, w=145, h=25, text='A5 چاپ یک نسخه در ', font=PRINT),
    dict(kind='QPushButton', name='Button1', x=24, y=448, w=145, h=25, text='A4 چاپ دونسخه در یک ', font=PRINT,
         props=[direction('LeftToRight')]),
    dict(kind='QPushButton', name='Button2', x=24, y=501, w=145, h=25, text='A5 چاپ دونسخه در یک', font=PRINT),
    # The device's label and the roll printer's receipt: one control of their own, in the free place left of
    # the final charge; its menu holds the two commands.
    dict(kind='QToolButton', name='ButtonMorePrints', x=24, y=339, w=145, h=26, text='برچسب و رسید حرارتی',
         font=('Tahoma', 9, False), props=['<property name="popupMode"><enum>QToolButton::InstantPopup</enum></property>',
                            '<property name="toolButtonStyle"><enum>Qt::ToolButtonTextOnly</enum></property>']),
    dict(kind='orv::DBLookupComboBox', name='DBLookupComboBox1', x=336, y=139, w=97, h=26, font=FIELD),
    dict(kind='QPushButton', name='Button5', x=302, y=142, w=29, h=18, text='+',
         props=['<property name="styleSheet"><string notr="true">padding: 0px;</string></property>']),
    dict(kind='orv::DBLookupComboBox', name='DBLookupComboBox2', x=59, y=108, w=103, h=21, font=WINDOW_FONT),
    dict(kind='QPushButton', name='Button6', x=25, y=109, w=28, h=22, text='+',
         props=['<property name="styleSheet"><string notr="true">padding: 0px;</string></property>']),
    dict(kind='QLabel', name='Label26', x=427, y=144, w=16, h=16, text='=>', props=[direction('LeftToRight')]),
    dict(kind='QLabel', name='Label24', x=171, y=112, w=20, h=16, text='=>', props=[direction('LeftToRight')]),
    # The customer's other receipts, in room the layout leaves free under the storage place.
    dict(kind='QPushButton', name='ButtonHistory', x=505, y=433, w=120, h=24, text='سوابق مشتری'),
    # The calendars come last so that, when shown, they lie over the fields beneath their date edits.
    dict(kind='orv::SolarMonthCalendar', name='SolarMonthCalendar1', x=415, y=198, w=217, h=170, visible=False),
    dict(kind='orv::SolarMonthCalendar', name='SolarMonthCalendar2', x=116, y=198, w=217, h=170, visible=False),
]

TABORDER = ['DBEdit2', 'DBEdit3', 'DBEdit4', 'DBEdit5', 'DBEdit19', 'DBEdit6', 'DBEdit7', 'DBEdit8', 'DBEdit9',
            'DBEdit10', 'DBEdit20', 'DBEdit11', 'DBEdit12', 'DBEdit13', 'DBEdit14', 'DBMemo1', 'DBEdit22',
            'ButtonSave', 'ButtonCancel', 'ButtonPrint', 'DBEdit15', 'DBEdit16', 'DBEdit17', 'DBEdit18',
            'ButtonAddNew', 'ButtonBack', 'DBEdit1', 'DBNavigator1', 'DBLookupComboBox1', 'Button5', 'Button6',
            'DBLookupComboBox2', 'Button1', 'Button2', 'ButtonHistory', 'ButtonMorePrints']
