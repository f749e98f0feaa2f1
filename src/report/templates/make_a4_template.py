#!/usr/bin/env python3
"""Builds frxReport2.json (two receipts on one A4 sheet) from frxReport1.json.

The A4 sheet is the single A5 receipt placed twice: the upper copy shifted a
little to the left and down, the lower copy moved down by 497.35 units, with
a handful of objects changed, dropped or added. Run from this folder:

    python3 make_a4_template.py

and commit the resulting frxReport2.json. The program reads only the JSON.
"""
import json

UNIT_MM = 25.4 / 96  # one screen unit (1/96 inch) in millimetres


def units(value):
    return value * UNIT_MM


def shifted(obj, dx_units, dy_units, name=None):
    copy = dict(obj)
    if name:
        copy['name'] = name
    copy['x'] = round(obj['x'] + units(dx_units), 4)
    copy['y'] = round(obj['y'] + units(dy_units), 4)
    return copy


def with_geometry(obj, x, y, w, h):
    copy = dict(obj)
    copy.update({'x': x, 'y': y, 'w': w, 'h': h})
    return copy


# Names the lower copy gives the objects of the single receipt, in the single
# receipt's order; None where the lower copy leaves the object out.
LOWER_NAMES = [
    'Shape4', 'Shape5', 'Memo32', 'Shape6', 'Memo33', 'Memo34', 'Memo35', 'Memo36',
    'Memo37', 'Memo38', 'Memo39', 'Memo40', 'Memo41', 'Memo42', 'Memo43', 'Memo44',
    'Memo45', 'Memo46', 'Memo47', 'Memo48', 'Memo49', 'Memo50', 'Memo51', 'Memo52',
    'Memo53', 'Line10', 'Line19', 'Line20', 'Line21', 'Line22', None, 'Memo55',
    'Memo56', 'Memo57', None, 'Memo59', None, None, 'Memo62', 'Line23',
    None, 'BarCode3', 'BarCode4', 'Memo63', 'Memo64', 'Memo65', 'Memo66', 'Line25',
    'Memo67', 'Line26', None, 'Line27', 'Line28', 'Line29', 'Line30', 'Memo68',
    None, 'Line32', None, 'Memo70', 'Memo71', None, 'Line34',
]

UPPER_CHANGES = {
    'Shape3': (3.59, 0.09, 186.00, 127.50),
    'Memo17': (5.50, 14.88, 179.00, 7.50),
    'Memo18': (7.50, 9.06, 179.00, 9.00),
    'Memo21': (0.56, -17.50, 3.50, 123.00),
}

LOWER_CHANGES = {
    'Shape4': (4.03, 131.59, 186.00, 145.00),
    'Memo46': (166.44, 222.00, 21.50, 7.00),
    'Memo48': (85.94, 213.89, 77.00, 7.50),
    'Memo56': (5.94, 146.65, 179.00, 8.00),
    'Memo57': (7.94, 140.30, 179.00, 9.00),
    'Memo59': (1.00, 114.00, 3.50, 123.00),
}


def label(name, x, y, w, h, text):
    return {'name': name, 'kind': 'text', 'x': x, 'y': y, 'w': w, 'h': h,
            'font': {'family': 'B Titr', 'size': 9.75, 'bold': True},
            'align': {'horizontal': 'right', 'vertical': 'top'},
            'content': {'text': text}}


NEW_LABELS = [
    label('Memo54', 50.00, 215.50, 30.50, 7.00, ':نام تحویل گیرنده '),
    label('Memo58', 51.00, 227.00, 29.00, 7.00, ':امضاء تحویل گیرنده '),
    label('Memo60', 159.50, 236.00, 28.00, 7.00, ':کارهای انجام شده'),
    label('Memo61', 59.00, 269.00, 20.50, 7.00, ':محل نگهداری'),
]


def write_template(path, template):
    """One object per line keeps the files readable and their diffs small."""
    with open(path, 'w', encoding='utf-8') as out:
        out.write('{\n "name": %s,\n "page": %s,\n "objects": [\n' % (
            json.dumps(template['name']), json.dumps(template['page'], ensure_ascii=False)))
        out.write(',\n'.join('  ' + json.dumps(o, ensure_ascii=False) for o in template['objects']))
        out.write('\n ]\n}\n')


def main():
    with open('frxReport1.json', encoding='utf-8') as f:
        single = json.load(f)['objects']
    assert len(single) == len(LOWER_NAMES) == 63

    upper = []
    for obj in single:
        if obj['name'] == 'Line10':  # the left-edge rule has no place on A4
            continue
        moved = shifted(obj, -1.889765, 0.33859)
        if obj['name'] in UPPER_CHANGES:
            moved = with_geometry(moved, *UPPER_CHANGES[obj['name']])
        upper.append(moved)

    lower = []
    for obj, name in zip(single, LOWER_NAMES):
        if name is None:
            continue
        moved = shifted(obj, -0.22047, 497.34678, name)
        if name in LOWER_CHANGES:
            moved = with_geometry(moved, *LOWER_CHANGES[name])
        lower.append(moved)
    lower += NEW_LABELS

    objects = upper + lower
    assert len(upper) == 62 and len(lower) == 58, (len(upper), len(lower))
    page = {'width': 210, 'height': 297, 'orientation': 'portrait',
            'margins': {'left': 10, 'top': 10, 'right': 10, 'bottom': 10}, 'smallestText': 6}
    write_template('frxReport2.json', {'name': 'frxReport2', 'page': page, 'objects': objects})


if __name__ == '__main__':
    main()
