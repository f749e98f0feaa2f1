#!/usr/bin/env python3
"""Writes Qt Designer .ui files from compact window descriptions (kept beside each window as <name>.ui.py).

A description is a Python file defining WINDOW = dict(cls, name, title, width, height, font) and CONTROLS,
a list of dicts: kind (Qt class), name, parent (name or None), x, y, w, h, and optional text, font
(family, pt, bold), checked, visible, enabled, readonly, props (extra raw properties), group.
"""
import sys
from xml.sax.saxutils import escape

CUSTOM = {
    'orv::DBEdit': ('QLineEdit', 'gui/data/DBEdit.h'),
    'orv::DBMemo': ('QPlainTextEdit', 'gui/data/DBMemo.h'),
    'orv::DBGrid': ('QTableView', 'gui/data/DBGrid.h'),
    'orv::DBNavigator': ('QWidget', 'gui/data/DBNavigator.h'),
    'orv::DBLookupComboBox': ('QComboBox', 'gui/data/DBLookupComboBox.h'),
    'orv::SolarMonthCalendar': ('QWidget', 'gui/calendar/SolarMonthCalendar.h'),
    'orv::ListTable': ('QTableWidget', 'gui/counter/ListTable.h'),
}


def font_xml(font):
    family, pt, bold = font
    return ('<property name="font"><font><family>%s</family><pointsize>%d</pointsize>'
            '<bold>%s</bold></font></property>' % (escape(family), pt, 'true' if bold else 'false'))


def prop(name, kind, value):
    return '<property name="%s"><%s>%s</%s></property>' % (name, kind, value, kind)


def widget_xml(c, children, depth):
    pad = '  ' * depth
    attrs = ''
    out = [pad + '<widget class="%s" name="%s">' % (c['kind'], c['name'])]
    if 'group' in c:
        out.append(pad + ' <attribute name="buttonGroup"><string notr="true">%s</string></attribute>' % c['group'])
    out.append(pad + ' <property name="geometry"><rect><x>%d</x><y>%d</y><width>%d</width><height>%d</height></rect></property>'
               % (c['x'], c['y'], c['w'], c['h']))
    if 'text' in c:
        key = 'title' if c['kind'] == 'QGroupBox' else ('plainText' if c['kind'] == 'QPlainTextEdit' else 'text')
        out.append(pad + ' ' + prop(key, 'string', escape(c['text'])))
    if 'font' in c:
        out.append(pad + ' ' + font_xml(c['font']))
    for key, kind in (('checked', 'bool'), ('visible', 'bool'), ('enabled', 'bool'), ('readonly', 'bool')):
        if key in c:
            name = {'readonly': 'readOnly'}.get(key, key)
            out.append(pad + ' ' + prop(name, kind, 'true' if c[key] else 'false'))
    for raw in c.get('props', []):
        out.append(pad + ' ' + raw)
    for child in children.get(c['name'], []):
        out.extend(widget_xml(child, children, depth + 1))
    out.append(pad + '</widget>')
    return out


def main(desc_path, ui_path):
    scope = {}
    exec(open(desc_path, encoding='utf-8').read(), scope)
    win, controls = scope['WINDOW'], scope['CONTROLS']
    children = {}
    for c in controls:
        children.setdefault(c.get('parent') or win['name'], []).append(c)
    out = ['<?xml version="1.0" encoding="UTF-8"?>', '<ui version="4.0">', ' <class>%s</class>' % win['cls'],
           ' <widget class="QWidget" name="%s">' % win['name'],
           '  <property name="geometry"><rect><x>0</x><y>0</y><width>%d</width><height>%d</height></rect></property>'
           % (win['width'], win['height']),
           '  ' + prop('windowTitle', 'string', escape(win.get('title', ''))),
           '  ' + prop('layoutDirection', 'enum', 'Qt::RightToLeft')]
    if 'font' in win:
        out.append('  ' + font_xml(win['font']))
    for child in children.get(win['name'], []):
        out.extend(widget_xml(child, children, 2))
    out.append(' </widget>')
    used = sorted({c['kind'] for c in controls if c['kind'] in CUSTOM})
    if used:
        out.append(' <customwidgets>')
        for k in used:
            base, header = CUSTOM[k]
            out.append('  <customwidget><class>%s</class><extends>%s</extends><header>%s</header></customwidget>'
                       % (k, base, header))
        out.append(' </customwidgets>')
    if scope.get('TABORDER'):
        out.append(' <tabstops>')
        out.extend('  <tabstop>%s</tabstop>' % t for t in scope['TABORDER'])
        out.append(' </tabstops>')
    groups = sorted({c['group'] for c in controls if 'group' in c})
    if groups:
        out.append(' <buttongroups>')
        out.extend('  <buttongroup name="%s"/>' % g for g in groups)
        out.append(' </buttongroups>')
    out.append(' <resources/>')
    out.append(' <connections/>')
    out.append('</ui>')
    open(ui_path, 'w', encoding='utf-8').write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
