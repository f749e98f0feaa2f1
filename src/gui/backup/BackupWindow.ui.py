# The backup window's layout: positions and sizes in pixels of the client area.
WINDOW = dict(cls='BackupWindow', name='TForm5', title='ایجاد فایل پشتیبان', width=343, height=226,
              font=('Tahoma', 8, False))
CONTROLS = [
    dict(kind='QComboBox', name='DriveComboBox1', x=40, y=8, w=89, h=19),
    dict(kind='QListWidget', name='DirectoryListBox1', x=40, y=33, w=145, h=136),
    dict(kind='QListWidget', name='FileListBox1', x=191, y=80, w=127, h=89),
    dict(kind='QPushButton', name='Button1', x=191, y=33, w=127, h=41, text='ایجاد فایل پشتیبان',
         font=('B Titr', 9, True)),
    # Restoring a backup: a command of its own, in the free place above the backup button.
    dict(kind='QPushButton', name='ButtonRestore', x=191, y=5, w=127, h=24, text='بازگرداندن پشتیبان',
         font=('B Titr', 8, True)),
    dict(kind='QLabel', name='Label1', x=18, y=175, w=300, h=14,
         text='برای بازگرداندن، فایل پشتیبان را در فهرست برگزینید و «بازگرداندن پشتیبان» را بزنید.'),
]
TABORDER = ['DriveComboBox1', 'DirectoryListBox1', 'FileListBox1', 'Button1', 'ButtonRestore']
