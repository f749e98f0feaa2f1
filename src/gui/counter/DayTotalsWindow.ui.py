# The day's totals: the counter's work over a range of days. Positions and sizes in pixels of the client area.
CAPTION = ('B Nazanin', 11, True)
FIGURE = ('Tahoma', 11, True)
DATE = ('Tahoma', 10, False)
RIGHT = '<property name="alignment"><set>Qt::AlignRight|Qt::AlignAbsolute|Qt::AlignVCenter</set></property>'
WINDOW = dict(cls='DayTotalsWindow', name='DayTotalsWindow', title='جمع روز', width=460, height=420,
              font=('Tahoma', 8, False))
CONTROLS = [
    dict(kind='QLabel', name='LabelFrom', x=392, y=12, w=60, h=26, text='از تاریخ', font=CAPTION, props=[RIGHT]),
    dict(kind='QLineEdit', name='EditFrom', x=290, y=12, w=98, h=26, font=DATE,
         props=['<property name="layoutDirection"><enum>Qt::LeftToRight</enum></property>']),
    dict(kind='QPushButton', name='ButtonCalendarFrom', x=262, y=12, w=26, h=26, text='…'),
    dict(kind='QLabel', name='LabelTo', x=196, y=12, w=60, h=26, text='تا تاریخ', font=CAPTION, props=[RIGHT]),
    dict(kind='QLineEdit', name='EditTo', x=94, y=12, w=98, h=26, font=DATE,
         props=['<property name="layoutDirection"><enum>Qt::LeftToRight</enum></property>']),
    dict(kind='QPushButton', name='ButtonCalendarTo', x=66, y=12, w=26, h=26, text='…'),
    dict(kind='QPushButton', name='ButtonShow', x=8, y=12, w=52, h=26, text='نمایش'),
]
FIGURES = [
    ('TakenIn', 'رسیدهای پذیرش شده'),
    ('Delivered', 'دستگاه‌های تحویل شده'),
    ('Ready', 'آماده و منتظر مشتری'),
    ('Waiting', 'در دست تعمیر'),
    ('Deposits', 'بیعانه‌های دریافتی'),
    ('FinalCharges', 'هزینه نهایی دستگاه‌های تحویل شده'),
]
top = 56
for index, (name, caption) in enumerate(FIGURES):
    if index == 4:
        CONTROLS.append(dict(kind='QFrame', name='LineAmounts', x=8, y=top + 2, w=444, h=3,
                             props=['<property name="frameShape"><enum>QFrame::HLine</enum></property>']))
        top += 10
    CONTROLS.append(dict(kind='QLabel', name='Label' + name + 'Caption', x=206, y=top, w=246, h=28, text=caption,
                         font=CAPTION, props=[RIGHT]))
    # An amount reads with its currency: "1,250,000 تومان".
    CONTROLS.append(dict(kind='QLabel', name='Label' + name, x=8, y=top, w=194, h=28, font=FIGURE,
                         props=[RIGHT, '<property name="textInteractionFlags"><set>Qt::TextSelectableByMouse</set></property>']))
    top += 36
CONTROLS += [
    dict(kind='QLabel', name='LabelExplanation', x=8, y=top + 4, w=444, h=48,
         text='تحویل شده‌ها به تاریخ تحویلشان شمرده می‌شوند؛ آماده و در دست تعمیر، وضعیت امروز دستگاه‌هایی است '
              'که تا پایان این بازه پذیرش شده‌اند.',
         props=['<property name="wordWrap"><bool>true</bool></property>']),
    dict(kind='QPushButton', name='ButtonPrint', x=338, y=387, w=114, h=25, text='چاپ'),
    dict(kind='QPushButton', name='ButtonBack', x=8, y=387, w=114, h=25, text='بازگشت'),
    # The calendars come last so that, when shown, they lie over the figures beneath their date edits.
    dict(kind='orv::SolarMonthCalendar', name='SolarMonthCalendarFrom', x=235, y=40, w=217, h=170, visible=False),
    dict(kind='orv::SolarMonthCalendar', name='SolarMonthCalendarTo', x=39, y=40, w=217, h=170, visible=False),
]
TABORDER = ['EditFrom', 'ButtonCalendarFrom', 'EditTo', 'ButtonCalendarTo', 'ButtonShow', 'ButtonPrint', 'ButtonBack']
