/*
 * Reads the cells of a workbook's first sheet from its XML and gives them back by reference
 * ("B3"), by column or by row.
 */
#include "WorkbookCells.h"

#include "ZipMember.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace orv {

namespace {

QString columnName(int column)
{
    QString letters;
    // Letters in base 26 with no zero digit: 0 gives "A", 25 "Z", 27 has n = 28, yielding 'B',
    // then n = 1, yielding 'A', so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

} // namespace

WorkbookCells WorkbookCells::read(const QString& path)
{
    WorkbookCells book;
    const QByteArray xml = ZipMember::read(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    // A missing or empty sheet member leaves the book invalid and without cells.
    if (xml.isEmpty())
        return book;
    book.m_valid = true;
    QXmlStreamReader sheet(xml);
    static const QRegularExpression rowNumber(QStringLiteral("\\d+$"));
    QString cell;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (!sheet.isStartElement())
            continue;
        if (sheet.name() == u"c") {
            cell = sheet.attributes().value(QLatin1String("r")).toString();
            book.m_lastRow = qMax(book.m_lastRow, rowNumber.match(cell).captured().toInt());
        } else if (sheet.name() == u"t" || sheet.name() == u"v") {
            // Text goes to the last <c> seen; += joins several <t> pieces within one cell.
            book.m_cells[cell] += sheet.readElementText();
        }
    }
    return book;
}

QStringList WorkbookCells::column(const QString& letters, int from) const
{
    QStringList texts;
    for (int row = from; row <= m_lastRow; ++row)
        texts << text(letters + QString::number(row));
    return texts;
}

QStringList WorkbookCells::row(int number) const
{
    QStringList texts;
    // Stops at the first column with no cell, so a gap in a row ends the list there.
    for (int column = 0; m_cells.contains(columnName(column) + QString::number(number)); ++column)
        texts << text(columnName(column) + QString::number(number));
    return texts;
}

} // namespace orv
