# The first start of an installed program: what to do while the user has no database yet.
WINDOW = dict(cls='FirstStartDialog', name='FirstStart', title='برنامه ثبت تعمیرات', width=420, height=302,
              font=('Tahoma', 9, False))
CONTROLS = [
    dict(kind='QLabel', name='Label1', x=12, y=10, w=396, h=40,
         text='هنوز پایگاه داده‌ای برای شما ساخته نشده است. برنامه اطلاعات را در این فایل نگه می‌دارد:',
         props=['<property name="wordWrap"><bool>true</bool></property>']),
    dict(kind='QLabel', name='LabelPath', x=12, y=52, w=396, h=20,
         props=['<property name="layoutDirection"><enum>Qt::LeftToRight</enum></property>',
                '<property name="textInteractionFlags"><set>Qt::TextSelectableByMouse</set></property>']),
    # Where an old orv.mdb was found, it is named here and bringing it across is the default.
    dict(kind='QLabel', name='LabelFound', x=12, y=78, w=396, h=36,
         props=['<property name="wordWrap"><bool>true</bool></property>',
                '<property name="textInteractionFlags"><set>Qt::TextSelectableByMouse</set></property>']),
    dict(kind='QLabel', name='Label2', x=12, y=118, w=396, h=20, text='یکی از این راه‌ها را برگزینید:'),
    dict(kind='QPushButton', name='ButtonNew', x=60, y=144, w=300, h=34, text='ساخت پایگاه داده تازه و خالی',
         font=('B Nazanin', 11, True)),
    dict(kind='QPushButton', name='ButtonImport', x=60, y=184, w=300, h=34,
         text='آوردن اطلاعات از فایل قدیمی orv.mdb ...', font=('B Nazanin', 11, True)),
    dict(kind='QPushButton', name='ButtonImportOther', x=12, y=184, w=44, h=34, text='...',
         props=['<property name="toolTip"><string>برگزیدن فایل قدیمی دیگر</string></property>']),
    dict(kind='QPushButton', name='ButtonOpen', x=60, y=224, w=300, h=34, text='باز کردن فایل پایگاه داده دیگر ...',
         font=('B Nazanin', 11, True)),
    dict(kind='QPushButton', name='ButtonQuit', x=12, y=266, w=90, h=28, text='خروج'),
]
TABORDER = ['ButtonNew', 'ButtonImport', 'ButtonImportOther', 'ButtonOpen', 'ButtonQuit']
