#!/usr/bin/env python3
"""Builds the printed lists' layouts: callList.json (the devices ready for collection, A4) and
dayTotals.json (the counter's totals over a range of days, A5). Run from this folder:

    python3 make_lists.py

and commit the resulting JSON files; the program reads only them. Positions are millimetres from the
corner of the printable area. Labels are written as the receipts' labels are, for a left-to-right
paragraph: a colon that ends a Persian label stands at its left.
"""
import json

TITR = 'B Titr'
NAZANIN = 'B Nazanin'


def font(family, size, bold=False):
    return {'family': family, 'size': size, 'bold': bold}


def text(name, x, y, w, h, content, fnt, horizontal='right', vertical='middle'):
    return {'name': name, 'kind': 'text', 'x': x, 'y': y, 'w': w, 'h': h, 'font': fnt,
            'align': {'horizontal': horizontal, 'vertical': vertical}, 'content': content}


def line(name, x, y, w, h, width=0.75):
    return {'name': name, 'kind': 'line', 'x': x, 'y': y, 'w': w, 'h': h,
            'outline': {'style': 'solid', 'width': width}}


def page(width, height, smallest):
    return {'width': width, 'height': height, 'orientation': 'portrait',
            'margins': {'left': 10, 'top': 10, 'right': 10, 'bottom': 10}, 'smallestText': smallest}


def credit(y):
    return text('Credit', 0, y, 80, 3, {'program': 'credit'}, font('Tahoma', 5), 'left')


def call_list():
    width = 190
    # Columns from the right, as the list reads: name, caption, width, the row value's font and alignment.
    columns = [
        ('Number', 'شماره رسید', 16, font(NAZANIN, 11, True), 'center'),
        ('Name', 'نام مشتری', 36, font(NAZANIN, 11), 'right'),
        ('Telephone', 'تلفن', 30, font(NAZANIN, 11, True), 'center'),
        ('Device', 'دستگاه', 42, font(NAZANIN, 10), 'right'),
        ('DateOut', 'تاریخ تحویل', 20, font(NAZANIN, 10), 'center'),
        ('DaysWaiting', 'روز انتظار', 14, font(NAZANIN, 11, True), 'center'),
        ('Place', 'محل نگهداری', 22, font(NAZANIN, 10), 'center'),
        ('Called', 'تماس', 10, None, None),
    ]
    heading_top, heading_height = 20, 8
    row_height, rows_bottom = 8, 262
    objects = [
        text('Title', 45, 0, 100, 10, {'text': 'فهرست تماس'}, font(TITR, 16, True), 'center'),
        text('Subtitle', 35, 10, 120, 7, {'text': 'دستگاه‌های آماده که هنوز تحویل نشده‌اند'},
             font(NAZANIN, 11, True), 'center'),
        text('ShopName', 140, 0, 50, 8, {'settings': 'CompanyName'}, font(TITR, 11, True), 'right'),
        text('TodayLabel', 26, 0, 14, 7, {'text': ':تاریخ'}, font(TITR, 9, True), 'right'),
        text('Today', 0, 0, 26, 7, {'value': 'today'}, font(NAZANIN, 11, True), 'right'),
        text('CountLabel', 26, 7, 14, 7, {'text': ':تعداد'}, font(TITR, 9, True), 'right'),
        text('Count', 0, 7, 26, 7, {'value': 'count'}, font(NAZANIN, 11, True), 'right'),
        {'name': 'HeadingBand', 'kind': 'rectangle', 'x': 0, 'y': heading_top, 'w': width,
         'h': heading_height, 'fill': '#e8e8e8', 'outline': {'style': 'solid', 'width': 0.75}},
    ]
    row = []
    right = width
    for name, caption, column_width, value_font, align in columns:
        left = right - column_width
        objects.append(text(name + 'Caption', left, heading_top, column_width, heading_height,
                            {'text': caption}, font(TITR, 9, True), 'center'))
        if value_font:  # a little room from the rules on either side
            row.append(text(name, left + 1, 0, column_width - 2, row_height, {'value': name[0].lower() + name[1:]},
                            value_font, align))
        if left > 0:
            objects.append(line('HeadingRule' + name, left, heading_top, 0, heading_height))
            row.append(line('Rule' + name, left, 0, 0, row_height))
        right = left
    # A box to tick once the customer was called, and the row's frame.
    row.append({'name': 'CalledBox', 'kind': 'rectangle', 'x': 3.25, 'y': 2.5, 'w': 3.5, 'h': 3.5,
                'outline': {'style': 'solid', 'width': 0.75}})
    row += [line('RowLeft', 0, 0, 0, row_height), line('RowRight', width, 0, 0, row_height),
            line('RowBottom', 0, row_height, width, 0, 0.5)]
    objects += [
        line('FootRule', 0, 265, width, 0, 0.5),
        text('SheetLabel', 96, 266, 12, 6, {'text': 'برگ'}, font(TITR, 9, True), 'right'),
        text('Sheet', 78, 266, 18, 6, {'value': 'sheet'}, font(NAZANIN, 10, True), 'right'),
        text('Explanation', 100, 272, 90, 5,
             {'text': 'روز انتظار: روزهای گذشته از تاریخ تحویل، یا از تاریخ ورود اگر تاریخ تحویل ندارد'},
             font(NAZANIN, 8), 'right'),
        credit(273),
    ]
    return {'name': 'callList', 'page': page(210, 297, 6), 'objects': objects,
            'rows': {'top': heading_top + heading_height, 'height': row_height, 'bottom': rows_bottom,
                     'objects': row}}


def day_totals():
    width = 128
    objects = [
        text('ShopName', 0, 0, width, 9, {'settings': 'CompanyName'}, font(TITR, 14, True), 'center'),
        text('Title', 0, 9, width, 9, {'text': 'جمع کار پیشخوان'}, font(TITR, 13, True), 'center'),
        text('FromLabel', 86, 19, 6, 7, {'text': 'از'}, font(TITR, 10, True), 'right'),
        text('From', 62, 19, 23, 7, {'value': 'from'}, font(NAZANIN, 12, True), 'right'),
        text('ToLabel', 55, 19, 6, 7, {'text': 'تا'}, font(TITR, 10, True), 'right'),
        text('To', 31, 19, 23, 7, {'value': 'to'}, font(NAZANIN, 12, True), 'right'),
        {'name': 'Frame', 'kind': 'roundedRectangle', 'x': 0, 'y': 30, 'w': width, 'h': 96,
         'outline': {'style': 'solid', 'width': 1}},
    ]
    figures = [
        ('TakenIn', 'رسیدهای پذیرش شده', False),
        ('Delivered', 'دستگاه‌های تحویل شده', False),
        ('Ready', 'آماده و منتظر مشتری', False),
        ('Waiting', 'در دست تعمیر', False),
        ('Deposits', 'بیعانه‌های دریافتی', True),
        ('FinalCharges', 'هزینه نهایی دستگاه‌های تحویل شده', True),
    ]
    top = 34
    for index, (name, caption, amount) in enumerate(figures):
        if index == 4:
            objects.append(line('AmountsRule', 4, top + 1, width - 8, 0, 0.75))
            top += 4
        objects.append(text(name + 'Label', 52, top, 72, 10, {'text': caption}, font(TITR, 11, True), 'right'))
        objects.append(text(name, 18, top, 34, 10, {'value': name[0].lower() + name[1:]},
                            font(NAZANIN, 14, True), 'center'))
        if amount:
            objects.append(text(name + 'Currency', 4, top, 14, 10, {'text': 'تومان'}, font(TITR, 10, True), 'right'))
        top += 14
    objects += [
        text('Explanation', 0, 130, width, 14,
             {'text': 'تحویل شده‌ها به تاریخ تحویلشان شمرده می‌شوند؛ آماده و در دست تعمیر وضعیت امروز '
                      'دستگاه‌هایی است که تا پایان این بازه پذیرش شده‌اند'},
             font(NAZANIN, 9), 'right', 'top'),
        line('FootRule', 0, 180, width, 0, 0.5),
        text('PrintedLabel', 110, 181, 18, 6, {'text': ':چاپ شده در'}, font(TITR, 8, True), 'right'),
        text('Printed', 76, 181, 33, 6, {'value': 'printed'}, font(NAZANIN, 10, True), 'right'),
        credit(186),
    ]
    return {'name': 'dayTotals', 'page': page(148, 210, 6), 'objects': objects}


for layout in (call_list(), day_totals()):
    with open(layout['name'] + '.json', 'w', encoding='utf-8') as out:
        json.dump(layout, out, ensure_ascii=False, indent=1)
        out.write('\n')
