# The list windows' layout, as the colour window has it (the model window moves a few controls in code).
# Positions and sizes in pixels of the client area.
WINDOW = dict(cls='ListWindow', name='TForm6', title='درج و ویرایش رنگ', width=347, height=193,
              font=('Tahoma', 8, False))
CONTROLS = [
    dict(kind='orv::DBGrid', name='DBAdvGrid1', x=8, y=8, w=193, h=146),
    dict(kind='orv::DBEdit', name='DBEdit1', x=207, y=8, w=121, h=21),
    dict(kind='QPushButton', name='Button1', x=207, y=35, w=121, h=25, text='جدید'),
    dict(kind='QPushButton', name='Button2', x=207, y=66, w=121, h=25, text='ذخیره'),
    dict(kind='orv::DBNavigator', name='DBNavigator1', x=16, y=160, w=240, h=25),
]
TABORDER = ['Button1', 'DBEdit1', 'DBAdvGrid1', 'Button2', 'DBNavigator1']
