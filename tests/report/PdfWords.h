#pragma once

// Reads back what a PDF shows, with poppler's and zbar's command-line tools:
// words with their positions in millimetres, text of a region, barcodes.

#include <QDir>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QXmlStreamReader>

// Skips the calling test unless every named tool is installed. A macro, because QSKIP ends only the
// function it is written in: from a helper function the test would go on without the tools.
#define ORV_REQUIRE_TOOLS(...)                                                                          \
    do {                                                                                                \
        for (const char* tool_ : {__VA_ARGS__}) {                                                       \
            if (!orv::test::PdfWords::hasTool(QString::fromLatin1(tool_)))                              \
                QSKIP(qPrintable(QString::fromLatin1(tool_) + QStringLiteral(" is not installed")));     \
        }                                                                                               \
    } while (false)

namespace orv::test {

struct PdfWord {
    int page = 0;     // from 0
    QString text;     // normalised, see PdfWords::normalized
    QRectF rectMm;    // from the top-left corner of the paper
};

class PdfWords {
public:
    static bool hasTool(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

    // Persian comes out of pdftotext as presentation forms wrapped in direction marks.
    // Persian digits come out as the Arabic-Indic ones where the font draws both alike: both read as Persian.
    static QString normalized(const QString& text)
    {
        static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]"));
        QString result = text.normalized(QString::NormalizationForm_KC).remove(marks);
        for (QChar& c : result) {
            if (c.unicode() >= 0x0660 && c.unicode() <= 0x0669)
                c = QChar(0x06F0 + (c.unicode() - 0x0660));
        }
        return result;
    }

    static QByteArray run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000))
            return {};
        return process.readAllStandardOutput();
    }

    static QList<PdfWord> words(const QString& pdf)
    {
        QList<PdfWord> result;
        QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
        int page = -1;
        constexpr qreal mmPerPoint = 25.4 / 72;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("page")) {
                ++page;
            } else if (xml.name() == QLatin1String("word")) {
                const auto attributes = xml.attributes();
                const qreal x0 = attributes.value(QLatin1String("xMin")).toDouble() * mmPerPoint;
                const qreal y0 = attributes.value(QLatin1String("yMin")).toDouble() * mmPerPoint;
                const qreal x1 = attributes.value(QLatin1String("xMax")).toDouble() * mmPerPoint;
                const qreal y1 = attributes.value(QLatin1String("yMax")).toDouble() * mmPerPoint;
                result.append({page, normalized(xml.readElementText()), QRectF(QPointF(x0, y0), QPointF(x1, y1))});
            }
        }
        return result;
    }

    static QList<PdfWord> wordsWithText(const QList<PdfWord>& all, const QString& text)
    {
        QList<PdfWord> found;
        for (const PdfWord& word : all) {
            if (word.text == text)
                found.append(word);
        }
        return found;
    }

    // Page sizes in mm.
    static QList<QSizeF> pageSizes(const QString& pdf)
    {
        QList<QSizeF> sizes;
        QXmlStreamReader xml(run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}));
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("page")) {
                sizes.append(QSizeF(xml.attributes().value(QLatin1String("width")).toDouble() * 25.4 / 72,
                                    xml.attributes().value(QLatin1String("height")).toDouble() * 25.4 / 72));
            }
        }
        return sizes;
    }

    // Text of the whole document, in reading order, normalised.
    static QString text(const QString& pdf)
    {
        return normalized(QString::fromUtf8(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})));
    }

    // Barcodes found on the first page, as "CODE-128:value" / "CODE-39:value"; only
    // within cropMm (from the paper's corner) when given. zbarimg reports identical
    // symbols of one picture once: crop each copy of a two-copy sheet on its own.
    // printerDots: every pixel black or white, as a label printer of that resolution
    // prints its dots.
    static QStringList barcodes(const QString& pdf, const QRectF& cropMm = QRectF(), int dpi = 300,
                                bool printerDots = false)
    {
        QTemporaryDir dir;
        const QString prefix = QDir(dir.path()).filePath(QStringLiteral("page"));
        QStringList arguments{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-f"),
                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                              QStringLiteral("-singlefile")};
        if (printerDots)
            arguments << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector") << QStringLiteral("no");
        if (!cropMm.isNull()) {
            const auto px = [dpi](qreal mm) { return QString::number(qRound(mm * dpi / 25.4)); };
            arguments << QStringLiteral("-x") << px(cropMm.x()) << QStringLiteral("-y") << px(cropMm.y())
                      << QStringLiteral("-W") << px(cropMm.width()) << QStringLiteral("-H") << px(cropMm.height());
        }
        run(QStringLiteral("pdftoppm"), arguments << pdf << prefix);
        const QString output = QString::fromUtf8(
            run(QStringLiteral("zbarimg"), {QStringLiteral("-q"), prefix + QStringLiteral(".png")}));
        return output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // The first page as pdftoppm draws it, paper corner at (0, 0).
    static QImage picture(const QString& pdf, int dpi)
    {
        QTemporaryDir dir;
        const QString prefix = QDir(dir.path()).filePath(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }
};

}  // namespace orv::test
