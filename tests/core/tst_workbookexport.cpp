/*
 * Tests the workbook exporter by passing it rows from either an in-memory list or a SQL query,
 * then reading the written .xlsx back from its XML parts. `Workbook::read` collects the sheet
 * name, cell texts and styles, column spans and widths, and the font and alignment of each style
 * index, and `checkFormatting` checks them against the expected layout. When LibreOffice is
 * installed, the file is also converted to CSV and compared with the expected rows; otherwise
 * those tests skip at that point. The failure tests check that a bad target or a failing row
 * source leaves the folder listing and any earlier file as they were.
 */
#include "core/export/RowSource.h"
#include "core/export/SqlQueryRowSource.h"
#include "core/export/WorkbookExport.h"
#include "ZipMember.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QXmlStreamReader>

#include <map>

using namespace orv;

namespace {

// The 22 column captions, in the order the exporter writes them as row 1; indices 0, 1 and 12
// reappear as the SQL column aliases in `exportsEveryRowWhateverTheCurrentRow`.
const QStringList kCaptions = {
    QStringLiteral("شماره رسید"),   QStringLiteral("نام مشتری"),         QStringLiteral("آدرس"),
    QStringLiteral("تلفن و همراه"), QStringLiteral("نام شرکت تولیدکننده"), QStringLiteral("مدل دستگاه"),
    QStringLiteral("رنگ"),          QStringLiteral("شماره سریال"),       QStringLiteral("تاریخ ورود"),
    QStringLiteral("تاریخ تحویل"),  QStringLiteral("گارانتی"),           QStringLiteral("مشکلات"),
    QStringLiteral("حداقل هزینه"),  QStringLiteral("بیعانه"),            QStringLiteral("ملحقات"),
    QStringLiteral("تعمیرکار"),     QStringLiteral("قطعات استفاده شده"), QStringLiteral("هزینه قطعات"),
    QStringLiteral("هزینه نهایی"),  QStringLiteral("وضعیت فعلی"),        QStringLiteral("توضیحات"),
    QStringLiteral("محل نگهداری"),
};

// Builds one 22-field row in caption order: the number goes in field 0 and in the serial
// "SN-<number>", the name in field 1, the problems in field 11 (column L) and the remarks in field
// 20; fields 10 and 16 are always empty.
QStringList receipt(int number, const QString &name, const QString &problems, const QString &remarks)
{
    return {QString::number(number), name, QStringLiteral("تهران، خیابان آزادی، پلاک ۱۲"),
            QStringLiteral("09121234567"), QStringLiteral("سامسونگ"), QStringLiteral("Galaxy A52"),
            QStringLiteral("مشکی"), QStringLiteral("SN-%1").arg(number), QStringLiteral("1403/01/05"),
            QStringLiteral("1403/01/20"), QString(), problems, QStringLiteral("500000"),
            QStringLiteral("100000"), QStringLiteral("شارژر"), QStringLiteral("رضا"), QString(),
            QStringLiteral("0"), QStringLiteral("750000"), QStringLiteral("آماده"), remarks,
            QStringLiteral("قفسه ۳")};
}

// Rows exercising long text, quotes and a comma that CSV output must quote, an empty name and an
// empty remark; receipt 101's problem text is the longest in column L, which the width check
// relies on.
const QList<QStringList> kThreeReceipts = {
    receipt(101, QStringLiteral("علی رضایی"), QStringLiteral("صفحه نمایش شکسته است و گوشی روشن نمی‌شود، باتری باد کرده"), QString()),
    receipt(102, QStringLiteral("مریم کاظمی"), QStringLiteral("شارژ نمی‌شود"), QStringLiteral("مشتری \"فوری\" خواسته, تماس بگیرید")),
    receipt(103, QString(), QStringLiteral("بلندگو"), QStringLiteral("—")),
};

// Hands out the list one row per call; with `failAfter` set, the call made when `m_next` reaches
// it returns false and `errorText` reports a read error, so the exporter sees a failed source
// rather than a normal end. With `failAfter` 2, rows 0 and 1 are returned and the third call
// fails.
class ListRowSource : public RowSource
{
public:
    explicit ListRowSource(QList<QStringList> rows, int failAfter = -1)
        : m_rows(std::move(rows)), m_failAfter(failAfter)
    {
    }
    bool next(QStringList &fields) override
    {
        // Checked before the bounds test, so a `failAfter` equal to the row count also ends in an
        // error; -1 never matches because `m_next` starts at 0 and only grows.
        if (m_next == m_failAfter)
            return false;
        if (m_next >= m_rows.size())
            return false;
        fields = m_rows.at(m_next++);
        return true;
    }
    // Empty text after a normal end tells the exporter the rows simply ran out.
    QString errorText() const override
    {
        return m_next == m_failAfter ? QStringLiteral("disk read error") : QString();
    }

private:
    QList<QStringList> m_rows;
    int m_failAfter;
    int m_next = 0;
};

// Turns zero-based row and column into an A1 reference using bijective base 26. Example: column 27
// gives n = 28, so (27 % 26) is 'B' and n becomes 1, which gives 'A', making "AB"; row 0 gives
// "1", so the result is "AB1".
QString cellName(int row, int column)
{
    QString letters;
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters + QString::number(row + 1);
}

QByteArray zipMember(const QString &file, const QString &member)
{
    return ZipMember::read(file, member);
}

// One font from styles.xml; `color` holds the rgb attribute as written, an ARGB hex string.
struct Font
{
    QString color;
    double size = 0;
    QString name;
    bool bold = false;
    bool italic = false;
};

// What a written workbook holds, read back from its XML parts.
struct Workbook
{
    // `style` is the cell's `s` index into cellXfs, 0 when absent; `text` is every `t` or `v`
    // element inside the cell joined together.
    struct Cell { int style = 0; QString text; };
    // `first` and `last` are the one-based `min` and `max` of a `col` span.
    struct Column { int first = 0; int last = 0; double width = 0; int style = 0; };

    QString sheetName;
    QString dimension; // the used range the sheet declares, "A1:V4"
    // Keyed by reference text, so iteration order is string order ("AA1" before "B1"), not sheet
    // order.
    std::map<QString, Cell> cells;
    QHash<int, int> rowStyles; // row number from 1 -> style
    QList<Column> columns;
    QList<Font> fonts;
    // Index i of both lists describes cellXfs entry i: its font index and its horizontal
    // alignment, empty when none is given.
    QList<int> xfFont;
    QList<QString> xfAlignment;

    QString text(const QString &cell) const
    {
        const auto found = cells.find(cell);
        return found == cells.end() ? QString() : found->second.text;
    }
    // `QList::value` returns defaults when out of range, so an unknown style falls back to font
    // index 0 and an unknown font to an empty `Font`.
    Font fontOf(int style) const { return fonts.value(xfFont.value(style)); }
    QString alignmentOf(int style) const { return xfAlignment.value(style); }

    static Workbook read(const QString &file)
    {
        Workbook book;
        QXmlStreamReader workbook(zipMember(file, QStringLiteral("xl/workbook.xml")));
        // Walks every token to the end of the document; the name of the last `sheet` element seen
        // is the one kept.
        while (workbook.readNextStartElement() || !workbook.atEnd()) {
            if (workbook.isStartElement() && workbook.name() == u"sheet")
                book.sheetName = workbook.attributes().value(QLatin1String("name")).toString();
            workbook.readNext();
        }

        QXmlStreamReader sheet(zipMember(file, QStringLiteral("xl/worksheets/sheet1.xml")));
        QString cell;
        while (!sheet.atEnd()) {
            sheet.readNext();
            if (!sheet.isStartElement())
                continue;
            const auto attributes = sheet.attributes();
            if (sheet.name() == u"dimension") {
                book.dimension = attributes.value(QLatin1String("ref")).toString();
            } else if (sheet.name() == u"col") {
                book.columns.append({attributes.value(QLatin1String("min")).toInt(), attributes.value(QLatin1String("max")).toInt(),
                                     attributes.value(QLatin1String("width")).toDouble(), attributes.value(QLatin1String("style")).toInt()});
            } else if (sheet.name() == u"row" && attributes.hasAttribute(QLatin1String("s"))) {
                book.rowStyles.insert(attributes.value(QLatin1String("r")).toInt(), attributes.value(QLatin1String("s")).toInt());
            } else if (sheet.name() == u"c") {
                // Remembers the current reference so that the following `t` or `v` text is added
                // to this cell.
                cell = attributes.value(QLatin1String("r")).toString();
                book.cells[cell].style = attributes.value(QLatin1String("s")).toInt();
            } else if (sheet.name() == u"t" || sheet.name() == u"v") {
                book.cells[cell].text += sheet.readElementText();
            }
        }

        QXmlStreamReader styles(zipMember(file, QStringLiteral("xl/styles.xml")));
        bool inFonts = false;
        bool inCellXfs = false;
        while (!styles.atEnd()) {
            styles.readNext();
            // Leaving `fonts` or `cellXfs` clears the flag, so `font` or `xf` elements in other
            // sections (such as cellStyleXfs) do not shift the indices.
            if (styles.isEndElement()) {
                inFonts = inFonts && styles.name() != u"fonts";
                inCellXfs = inCellXfs && styles.name() != u"cellXfs";
                continue;
            }
            if (!styles.isStartElement())
                continue;
            const auto name = styles.name();
            const auto attributes = styles.attributes();
            // Font children update the most recently appended font, so their order in the list
            // matches the `fontId` numbering.
            if (name == u"fonts") inFonts = true;
            else if (name == u"cellXfs") inCellXfs = true;
            else if (inFonts && name == u"font") book.fonts.append(Font{});
            else if (inFonts && name == u"sz") book.fonts.last().size = attributes.value(QLatin1String("val")).toDouble();
            else if (inFonts && name == u"color") book.fonts.last().color = attributes.value(QLatin1String("rgb")).toString();
            else if (inFonts && name == u"name") book.fonts.last().name = attributes.value(QLatin1String("val")).toString();
            else if (inFonts && name == u"b") book.fonts.last().bold = true;
            else if (inFonts && name == u"i") book.fonts.last().italic = true;
            else if (inCellXfs && name == u"xf") {
                // Each `xf` adds an empty alignment as well, keeping `xfAlignment` index-aligned
                // with `xfFont`; a nested `alignment` element then overwrites it.
                book.xfFont.append(attributes.value(QLatin1String("fontId")).toInt());
                book.xfAlignment.append(QString());
            } else if (inCellXfs && name == u"alignment") {
                book.xfAlignment.last() = attributes.value(QLatin1String("horizontal")).toString();
            }
        }
        return book;
    }
};

// ARGB strings compared with each font's rgb attribute.
const QString kPurple = QStringLiteral("FF800080");
const QString kNavy = QStringLiteral("FF000080");
const QString kBlue = QStringLiteral("FF0000FF");

// Minimal CSV reader for LibreOffice's output (comma, double quotes).
QList<QStringList> parseCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, a doubled quote is one literal quote, and newlines and commas stay
            // part of the field.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') { field += c; ++i; }
            else if (c == u'"') quoted = false;
            else field += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field; field.clear();
        } else if (c == u'\n') {
            row << field; field.clear(); rows << row; row.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // Flushes a last row that has no closing newline; a trailing newline leaves nothing pending,
    // so it adds no empty row. Example: `a,"b""c"` gives one row ["a", "b\"c"].
    if (!field.isEmpty() || !row.isEmpty()) { row << field; rows << row; }
    return rows;
}

} // namespace

// `m_dir` holds every exported file and the CSV output; `m_officeProfile` gives LibreOffice a
// throwaway user installation for its conversions.
class tst_WorkbookExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void emptyRegister();
    void threeRecordsOfTwentyTwoFields();
    void exportsEveryRowWhateverTheCurrentRow();
    void unwritableTarget_data();
    void unwritableTarget();
    void failedExportKeepsExistingFile();

private:
    QList<QStringList> convertedByLibreOffice(const QString &file);
    void checkFormatting(const Workbook &book, int lastRow);

    QTemporaryDir m_dir;
    QTemporaryDir m_officeProfile;
};

void tst_WorkbookExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// The sheet as another spreadsheet program reads it; skips when none is installed.
QList<QStringList> tst_WorkbookExport::convertedByLibreOffice(const QString &file)
{
    // An empty result means "not installed" and makes callers skip; every other outcome returns
    // rows, so a failure shows up as a mismatch instead of a skip.
    const QString office = QStandardPaths::findExecutable(QStringLiteral("libreoffice"));
    if (office.isEmpty())
        return {};
    const QString outDir = m_dir.filePath(QStringLiteral("csv"));
    QDir().mkpath(outDir);
    QProcess process;
    process.start(office, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(m_officeProfile.path()).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"),
                           QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                           QStringLiteral("--outdir"), outDir, file});
    // Waits up to 240 s; a timeout returns a one-cell row so the comparison fails.
    if (!process.waitForFinished(240000))
        return {{QStringLiteral("libreoffice did not finish")}};
    // LibreOffice names its output after the input's complete base name, in `outDir`.
    QFile csv(outDir + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".csv"));
    if (!csv.open(QIODevice::ReadOnly))
        return {{QStringLiteral("no csv: ") + QString::fromLocal8Bit(process.readAllStandardError())}};
    QList<QStringList> rows = parseCsv(QString::fromUtf8(csv.readAll()));
    // Removed so that a later conversion of a file with the same name cannot read a stale CSV.
    csv.remove();
    // Drops trailing rows whose fields are all empty.
    while (!rows.isEmpty() && rows.last().join(QString()).isEmpty())
        rows.removeLast();
    return rows;
}

// Row 1 navy 18 pt Tahoma, row 2 blue 14 pt Tahoma centred in A2:H2, the
// rest purple 12 pt, all regular; columns purple across the whole sheet.
void tst_WorkbookExport::checkFormatting(const Workbook &book, int lastRow)
{
    QCOMPARE(book.sheetName, QStringLiteral("List of Accounts"));
    for (const auto &[name, cell] : book.cells) {
        // The row number is the digits that follow the column letters; `lastRow` is the highest
        // row any cell may sit on.
        const int row = QStringView(name).mid(name.indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt();
        const Font font = book.fontOf(cell.style);
        QVERIFY2(!font.bold && !font.italic, qPrintable(name));
        if (row == 1) {
            QCOMPARE(font.color, kNavy);
            QCOMPARE(font.size, 18.0);
            QCOMPARE(font.name, QStringLiteral("Tahoma"));
        } else if (row == 2) {
            QCOMPARE(font.color, kBlue);
            QCOMPARE(font.size, 14.0);
            QCOMPARE(font.name, QStringLiteral("Tahoma"));
            // A digit in second place means a one-letter column, so this is true exactly for A2 to
            // H2, the centred span.
            const bool inAtoH = name.at(0) <= u'H' && name.at(1).isDigit();
            QCOMPARE(book.alignmentOf(cell.style), inAtoH ? QStringLiteral("center") : QString());
        } else {
            QVERIFY2(row <= lastRow, qPrintable(name));
            QCOMPARE(font.color, kPurple);
            QCOMPARE(font.size, 12.0);
        }
    }
    // Cells A2 to H2 must exist, even with empty text, because they carry the blue centred style.
    for (int column = 0; column < 8; ++column)
        QVERIFY2(book.cells.count(cellName(1, column)), qPrintable(cellName(1, column)));
    QCOMPARE(book.fontOf(book.rowStyles.value(1)).color, kNavy);
    QCOMPARE(book.fontOf(book.rowStyles.value(2)).color, kBlue);

    // Every column of the sheet, once each, purple 12 pt.
    int next = 1;
    // Spans must run from column 1 with no gap or overlap; ending at 16384 (XFD, the sheet's last
    // column) means every column is formatted.
    for (const Workbook::Column &column : book.columns) {
        QCOMPARE(column.first, next);
        next = column.last + 1;
        QCOMPARE(book.fontOf(column.style).color, kPurple);
        QCOMPARE(book.fontOf(column.style).size, 12.0);
    }
    QCOMPARE(next, 16385);

    // The sheet declares as used only the span of its cells, not the formatted columns up to XFD.
    int lastColumn = 0;
    int lastRowUsed = 0;
    // Reverses `cellName` for each cell to find the extreme column and row. Example: "V4" gives
    // column 22, stored as 21, and row 4, so the expected dimension is "A1:" + cellName(3, 21),
    // which is "A1:V4".
    for (const auto &[name, cell] : book.cells) {
        const qsizetype digits = name.indexOf(QRegularExpression(QStringLiteral("\\d")));
        int column = 0;
        for (qsizetype i = 0; i < digits; ++i)
            column = column * 26 + (name.at(i).unicode() - 'A' + 1);
        lastColumn = std::max(lastColumn, column - 1);
        lastRowUsed = std::max(lastRowUsed, QStringView(name).mid(digits).toInt());
    }
    QCOMPARE(book.dimension, QStringLiteral("A1:") + cellName(lastRowUsed - 1, lastColumn));
}

// With no rows, only the captions have text; any other cell, such as the formatted A2:H2, must be
// empty.
void tst_WorkbookExport::emptyRegister()
{
    const QString path = m_dir.filePath(QStringLiteral("empty.xlsx"));
    ListRowSource rows({});
    QString error;
    QVERIFY2(WorkbookExport::write(path, kCaptions, rows, &error), qPrintable(error));

    const Workbook book = Workbook::read(path);
    checkFormatting(book, 2);
    for (int column = 0; column < 22; ++column)
        QCOMPARE(book.cells.at(cellName(0, column)).text, kCaptions.at(column));
    for (const auto &[name, cell] : book.cells)
        QVERIFY2(name.endsWith(u'1') || cell.text.isEmpty(), qPrintable(name));

    const QList<QStringList> csv = convertedByLibreOffice(path);
    if (csv.isEmpty())
        QSKIP("libreoffice is not installed");
    QCOMPARE(csv, QList<QStringList>{kCaptions});
}

void tst_WorkbookExport::threeRecordsOfTwentyTwoFields()
{
    const QString path = m_dir.filePath(QStringLiteral("three.xlsx"));
    ListRowSource rows(kThreeReceipts);
    QString error;
    QVERIFY2(WorkbookExport::write(path, kCaptions, rows, &error), qPrintable(error));
    // After a successful write, no file with ".part" in its name remains, neither beside the
    // target nor elsewhere in the folder.
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".part")));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".part")), QStringList());

    const Workbook book = Workbook::read(path);
    checkFormatting(book, 4);
    QList<QStringList> expected = {kCaptions};
    expected += kThreeReceipts;
    for (int row = 0; row < expected.size(); ++row) {
        for (int column = 0; column < 22; ++column) {
            const QString name = cellName(row, column);
            const auto cell = book.cells.find(name);
            const QString text = cell == book.cells.end() ? QString() : cell->second.text;
            QCOMPARE(text, expected.at(row).at(column));
        }
    }
    // Only columns A to V and rows 1 to 4 may hold cells.
    for (const auto &[name, cell] : book.cells) // nothing outside A1:V4
        QVERIFY2(QRegularExpression(QStringLiteral("^([A-U]|V)[1-4]$")).match(name).hasMatch(), qPrintable(name));

    // Columns as wide as their longest text: L holds the longest problem text.
    const auto widthOf = [&](int column) {
        for (const Workbook::Column &c : book.columns)
            if (c.first <= column + 1 && column + 1 <= c.last)
                return c.width;
        return 0.0;
    };
    const qsizetype longest = kThreeReceipts.at(0).at(11).size();
    // The widths are expected to be at least characters × point size / 11: column L at 12 pt for
    // its longest body text, and column G at 18 pt for its three-character caption, which is at
    // least 3 × 18 / 11 ≈ 4.9.
    QVERIFY(widthOf(11) >= longest * 12 / 11.0);
    QVERIFY(widthOf(11) > widthOf(6));
    QVERIFY(widthOf(6) >= kCaptions.at(6).size() * 18 / 11.0); // caption "رنگ" at 18 pt

    const QList<QStringList> csv = convertedByLibreOffice(path);
    if (csv.isEmpty())
        QSKIP("libreoffice is not installed");
    QCOMPARE(csv, expected);
}

void tst_WorkbookExport::exportsEveryRowWhateverTheCurrentRow()
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("register"));
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY(db.open());
        QSqlQuery setup(db);
        QVERIFY(setup.exec(QStringLiteral("CREATE TABLE PAZIRESH (ResidNum INTEGER PRIMARY KEY, moshtariname TEXT, minprice REAL)")));
        for (int number = 1; number <= 5; ++number) {
            QVERIFY(setup.prepare(QStringLiteral("INSERT INTO PAZIRESH VALUES (?, ?, ?)")));
            setup.addBindValue(number);
            // Receipt 4 gets a NULL name; `minprice` is number × 1000.5, so receipt 1 holds
            // 1000.5.
            setup.addBindValue(number == 4 ? QVariant() : QVariant(QStringLiteral("مشتری %1").arg(number)));
            setup.addBindValue(number * 1000.5);
            QVERIFY2(setup.exec(), qPrintable(setup.lastError().text()));
        }

        QSqlQuery grid(db);
        QVERIFY(grid.exec(QStringLiteral("SELECT ResidNum AS \"شماره رسید\", moshtariname AS \"نام مشتری\", "
                                         "minprice AS \"حداقل هزینه\" FROM PAZIRESH ORDER BY ResidNum DESC")));
        // Places the query on the third row (receipt 3); the export must still start at the first
        // row and must restore this position afterwards.
        QVERIFY(grid.seek(2)); // the user clicked the third row

        const QString path = m_dir.filePath(QStringLiteral("register.xlsx"));
        QString error;
        {
            SqlQueryRowSource rows(grid);
            // Field names come from the column aliases, which match the caption texts.
            QCOMPARE(rows.fieldNames(), (QStringList{kCaptions.at(0), kCaptions.at(1), kCaptions.at(12)}));
            QVERIFY2(WorkbookExport::write(path, rows.fieldNames(), rows, &error), qPrintable(error));
        }
        QCOMPARE(grid.at(), 2); // the grid stays where it was

        const Workbook book = Workbook::read(path);
        QStringList firstColumn;
        for (int row = 1; row <= 5; ++row)
            firstColumn << book.text(cellName(row, 0));
        // Descending order puts receipt 5 in sheet row 2 and receipt 1 in row 6.
        QCOMPARE(firstColumn, (QStringList{"5", "4", "3", "2", "1"}));
        QCOMPARE(book.text(cellName(1, 1)), QStringLiteral("مشتری 5"));
        // B3 belongs to receipt 4, whose name is NULL.
        QCOMPARE(book.text(cellName(2, 1)), QString()); // null name: nothing written
        QCOMPARE(book.text(cellName(5, 2)), QStringLiteral("1000.5"));
        QVERIFY(!book.cells.count(cellName(6, 0)));

        // A forward-only query that has not been read yet works as well.
        QSqlQuery forward(db);
        // A forward-only query that has not been stepped yet cannot seek back, and it must still
        // yield all five rows; writing to the same path replaces the earlier export.
        forward.setForwardOnly(true);
        QVERIFY(forward.exec(QStringLiteral("SELECT ResidNum FROM PAZIRESH ORDER BY ResidNum")));
        SqlQueryRowSource forwardRows(forward);
        QVERIFY2(WorkbookExport::write(path, {kCaptions.at(0)}, forwardRows, &error), qPrintable(error));
        QCOMPARE(Workbook::read(path).text(cellName(5, 0)), QStringLiteral("5"));
    }
    // Called only after the block ends, so no `QSqlDatabase` or `QSqlQuery` still uses the
    // connection.
    QSqlDatabase::removeDatabase(QStringLiteral("register"));
}

void tst_WorkbookExport::unwritableTarget_data()
{
    QTest::addColumn<QString>("relativePath");
    // Three targets that cannot be written: a path through a regular file, a missing folder, and a
    // name that is already a folder.
    QTest::newRow("folder is a regular file") << "plain.txt/MyData1.xlsx";
    QTest::newRow("folder does not exist") << "no/such/folder/MyData1.xlsx";
    QTest::newRow("target is a folder") << "folder.xlsx";
}

void tst_WorkbookExport::unwritableTarget()
{
    QFETCH(QString, relativePath);
    // Each data row recreates `plain.txt` (truncating it) and `folder.xlsx` (`mkpath` succeeds if
    // it exists), so every case starts from the same folder contents.
    QFile plain(m_dir.filePath(QStringLiteral("plain.txt")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.xlsx")));
    const QStringList before = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    ListRowSource rows(kThreeReceipts);
    QString error;
    QVERIFY(!WorkbookExport::write(m_dir.filePath(relativePath), kCaptions, rows, &error));
    // The error names the full target path, and the folder listing is unchanged: nothing was
    // created or removed.
    QVERIFY(error.contains(m_dir.filePath(relativePath)));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), before);
    QVERIFY(QFileInfo(m_dir.filePath(QStringLiteral("folder.xlsx"))).isDir());
}

void tst_WorkbookExport::failedExportKeepsExistingFile()
{
    const QString path = m_dir.filePath(QStringLiteral("MyData1.xlsx"));
    {
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier export");
    }
    const QStringList before = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);

    // Fails on the third row, after two rows have already been passed to the exporter.
    ListRowSource failing(kThreeReceipts, 2);
    QString error;
    QVERIFY(!WorkbookExport::write(path, kCaptions, failing, &error));
    QVERIFY2(error.contains(QStringLiteral("disk read error")), qPrintable(error));
    // The earlier file keeps its name and its content byte for byte, and no other file remains.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
    QFile kept(path);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("an earlier export"));
    kept.close();

    // A complete export then replaces the earlier file in place; A4 is the third receipt, and the
    // listing still holds the same names.
    ListRowSource complete(kThreeReceipts);
    QVERIFY2(WorkbookExport::write(path, kCaptions, complete, &error), qPrintable(error));
    QCOMPARE(Workbook::read(path).text(QStringLiteral("A4")), QStringLiteral("103"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), before);
}

QTEST_GUILESS_MAIN(tst_WorkbookExport)
#include "tst_workbookexport.moc"
