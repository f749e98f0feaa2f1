#!/usr/bin/env python3
"""Writes the small, odd Access files the importer tests use, next to this script.

    python3 make_odd_files.py LEGACY_MDB_TOOLS_DIR

LEGACY_MDB_TOOLS_DIR holds make_jet4.py and orv_schema.py (the project's Jet 4 fixture writer).
The output is byte-identical every time; the files are committed, so this runs only when they change.
"""
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, sys.argv[1])
from make_jet4 import Col, Table, write_mdb, LONG, TEXT, MONEY, DOUBLE  # noqa: E402
from orv_schema import (paziresh_cols, colors_cols, models_cols, setting_cols,  # noqa: E402
                        SETTING_TEXT_COLUMNS)

HERE = os.path.dirname(os.path.abspath(__file__))
N = None

COLORS = [[1, 'مشکی'], [2, 'سفید']]
MODELS = [['UA55NU7100']]
SETTING = [[1] + ['عنوان'] * len(SETTING_TEXT_COLUMNS)]


def receipt(number, name):
    return [number, name] + [N] * 20


def others():
    return [Table('Colors', colors_cols(), COLORS), Table('Models', models_cols(), MODELS),
            Table('Setting', setting_cols(), SETTING)]


# The three small tables only.
write_mdb(os.path.join(HERE, 'orv-no-paziresh.mdb'), others())

# PAZIRESH without PlaceName.
write_mdb(os.path.join(HERE, 'orv-missing-column.mdb'),
          [Table('PAZIRESH', paziresh_cols()[:-1], [receipt(1, 'علی')[:-1]])] + others())

# A colour name longer than this program's 20 characters, in a column the old file had widened.
write_mdb(os.path.join(HERE, 'orv-long-text.mdb'),
          [Table('PAZIRESH', paziresh_cols(), [receipt(1, 'علی')]),
           Table('Colors', [Col('ID', LONG, auto=True), Col('ColorName', TEXT, 50)],
                 [[1, 'مشکی'], [2, 'سبز یشمی روشن با رگه‌های طلایی']]),
           Table('Models', models_cols(), MODELS), Table('Setting', setting_cols(), SETTING)])

# Names in other letter cases, columns in another order, and columns and a table this program does not
# have; the settings row has ID 2 only.
lower = paziresh_cols()
for c in lower:
    c.name = c.name.lower()
lower = [lower[5], lower[0]] + lower[1:5] + lower[6:] + [Col('Mobile', TEXT, 20), Col('Discount', DOUBLE)]
write_mdb(os.path.join(HERE, 'orv-odd-names.mdb'),
          [Table('paziresh', lower, [['مدل', 40, 'علی'] + [N] * 19 + ['0912', 2.5],
                                     ['مدل ۲', 41, ''] + [N] * 19 + [N, N]]),
           Table('COLORS', [Col('ColorName', TEXT, 20), Col('id', LONG, auto=True)], [['سفید', 3]]),
           Table('models', [Col('ID', LONG, auto=True), Col('modelname', TEXT, 40)], [[N, 'X1'], [N, 'X1']]),
           Table('SETTING', setting_cols(), [[2] + ['متن'] * len(SETTING_TEXT_COLUMNS)]),
           Table('Customers', [Col('Name', TEXT, 50)], [['علی']])])
