# The call list: the devices ready for collection, whom to call. It stands where the main window stands,
# as large. Positions and sizes in pixels of the client area.
HEADING = ('B Nazanin', 11, True)
WINDOW = dict(cls='CallListWindow', name='CallListWindow', title='فهرست تماس', width=773, height=507,
              font=('Tahoma', 8, False))
CONTROLS = [
    dict(kind='QLabel', name='LabelTitle', x=330, y=8, w=435, h=28, text='دستگاه‌های آماده که هنوز تحویل نشده‌اند',
         font=HEADING),
    dict(kind='QLabel', name='LabelCount', x=8, y=8, w=300, h=28, font=HEADING,
         props=['<property name="alignment"><set>Qt::AlignLeft|Qt::AlignAbsolute|Qt::AlignVCenter</set></property>']),
    dict(kind='orv::ListTable', name='ListGrid', x=8, y=42, w=757, h=404),
    dict(kind='QLabel', name='LabelHint', x=8, y=450, w=757, h=20,
         text='روز انتظار: روزهای گذشته از تاریخ تحویل، یا از تاریخ ورود اگر تاریخ تحویل ندارد. '
              'دوبار کلیک روی یک ردیف، رسید آن را باز می‌کند.'),
    dict(kind='QPushButton', name='ButtonRefresh', x=651, y=476, w=114, h=25, text='بازخوانی'),
    dict(kind='QPushButton', name='ButtonPrint', x=531, y=476, w=114, h=25, text='چاپ'),
    dict(kind='QPushButton', name='ButtonExport', x=411, y=476, w=114, h=25, text='خروجی اکسل'),
    dict(kind='QPushButton', name='ButtonBack', x=8, y=476, w=114, h=25, text='بازگشت'),
]
TABORDER = ['ListGrid', 'ButtonRefresh', 'ButtonPrint', 'ButtonExport', 'ButtonBack']
