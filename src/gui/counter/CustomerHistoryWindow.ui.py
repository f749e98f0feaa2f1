# A customer's other receipts, over the receipt window. Positions and sizes in pixels of the client area.
WINDOW = dict(cls='CustomerHistoryWindow', name='CustomerHistoryWindow', title='سوابق مشتری', width=620, height=330,
              font=('Tahoma', 8, False))
CONTROLS = [
    dict(kind='QLabel', name='LabelTitle', x=8, y=8, w=604, h=28, font=('B Nazanin', 11, True)),
    dict(kind='orv::ListTable', name='ListGrid', x=8, y=40, w=604, h=226),
    dict(kind='QLabel', name='LabelHint', x=8, y=270, w=604, h=20,
         text='دوبار کلیک روی یک ردیف، آن رسید را در پنجره ثبت و ویرایش باز می‌کند.'),
    dict(kind='QPushButton', name='ButtonClose', x=8, y=297, w=114, h=25, text='بستن'),
]
TABORDER = ['ListGrid', 'ButtonClose']
