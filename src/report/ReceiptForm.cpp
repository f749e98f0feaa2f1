/*
 * Maps each ReceiptForm to its command-line name and to its template name. parseReceiptForm goes
 * the other way, trying every form in receiptForms() order against receiptFormName.
 */
#include "report/ReceiptForm.h"

namespace orv {

const QList<ReceiptForm>& receiptForms()
{
    static const QList<ReceiptForm> forms{ReceiptForm::A5Single, ReceiptForm::A4TwoCopies, ReceiptForm::A5TwoCopies,
                                          ReceiptForm::DeviceLabel, ReceiptForm::ThermalReceipt};
    return forms;
}

std::optional<ReceiptForm> parseReceiptForm(const QString& name)
{
    // Trims and lowercases the name first, so " A5X2 " matches "a5x2"; an unknown or empty name
    // gives nullopt.
    const QString key = name.trimmed().toLower();
    for (const ReceiptForm form : receiptForms()) {
        if (key == receiptFormName(form))
            return form;
    }
    return std::nullopt;
}

QString receiptFormName(ReceiptForm form)
{
    switch (form) {
    case ReceiptForm::A5Single: return QStringLiteral("a5");
    case ReceiptForm::A4TwoCopies: return QStringLiteral("a4");
    case ReceiptForm::A5TwoCopies: return QStringLiteral("a5x2");
    case ReceiptForm::DeviceLabel: return QStringLiteral("label");
    case ReceiptForm::ThermalReceipt: return QStringLiteral("thermal");
    }
    // Reached only for a value outside the enum's listed forms, which gets an empty name.
    return {};
}

QString receiptFormTemplateName(ReceiptForm form)
{
    switch (form) {
    case ReceiptForm::A5Single: return QStringLiteral("frxReport1");
    case ReceiptForm::A4TwoCopies: return QStringLiteral("frxReport2");
    case ReceiptForm::A5TwoCopies: return QStringLiteral("frxReport3");
    case ReceiptForm::DeviceLabel: return QStringLiteral("DeviceLabel");
    case ReceiptForm::ThermalReceipt: return QStringLiteral("ThermalReceipt");
    }
    // As above, a value outside the listed forms gets an empty template name.
    return {};
}

}  // namespace orv
