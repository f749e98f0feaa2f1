#pragma once

#include "report/BarcodeLayout.h"
#include "report/ReceiptSheetData.h"
#include "report/ReportTemplate.h"
#include "report/TextBoxLayout.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

namespace orv {

// One sheet laid out for one receipt, in millimetres, before anything is drawn: every text set in its
// box and every barcode sized once, so that the screen, a printer and a PDF draw the very same sheet.
//
// Nothing is printed over anything else. A text keeps its ink off the rules and frames that cross its
// box (it takes the larger side of a rule), inside the rounded frame it lies in, off the barcodes and off
// the texts laid over its box: a label keeps its place and a value gives way to it; of two values, or of
// two labels, the one drawn first gives way to the one drawn after it. An amount keeps a blank's width
// from the labels beside it and, where even its smallest size would not fit, those labels are set
// smaller, step by step, to make room. A barcode keeps to the room its neighbours leave on its right.
// Texts in the layouts' Persian faces print their digits as Persian digits; stored values stay as they are.
class SheetLayout {
public:
    // A sheet whose page grows with its content is first fitted to the data (SheetFlow).
    SheetLayout(const ReportTemplate& sheet, const ReceiptSheetData& data);
    ~SheetLayout();
    SheetLayout(const SheetLayout&) = delete;
    SheetLayout& operator=(const SheetLayout&) = delete;

    // The sheet as laid out: the template, fitted to the data where its page grows with its content.
    const ReportTemplate& sheet() const { return m_sheet; }
    // The text box or turned text at `index` as set; null when it shows nothing or is of another kind.
    // A turned text is set upright in its turned box, whose (0, 0) is the box's bottom-left corner.
    const TextBoxLayout* text(int index) const;
    // The barcode at `index`; null for other kinds.
    const BarcodeLayout* barcode(int index) const;
    // Index of the object of that name; -1 when there is none.
    int indexOf(const QString& objectName) const;
    // Where the ink of the text at `index` lies on the sheet (mm); empty when it shows nothing.
    QRectF inkRectMm(int index) const;

    // The value a text box or barcode shows for the sheet's data, as stored.
    static QString contentText(const ReportObject& object, const ReceiptSheetData& data);
    // Credit line naming the program and its version.
    static QString creditText();

    // Least room between a text's ink and a rule, a frame, a barcode or another text, in mm.
    static constexpr qreal kClearanceMm = 0.25;

private:
    void setText(int index);
    void setTurnedText(int index);
    void makeRoomForAmount(int index);
    qreal barcodeRoomMm(int index) const;
    bool givesWayTo(int index, int other) const;
    qreal clearanceMm(int index, int other) const;
    QFont fontFor(int index) const;

    ReportTemplate m_sheet;
    QStringList m_contents;  // the text each object shows, digits as printed
    std::vector<std::unique_ptr<TextBoxLayout>> m_texts;
    std::vector<std::unique_ptr<BarcodeLayout>> m_barcodes;
    QHash<int, qreal> m_labelScale;  // labels drawn smaller to make room for an amount
};

}  // namespace orv
