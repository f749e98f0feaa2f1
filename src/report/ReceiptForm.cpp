#include "report/ReceiptForm.h"

namespace orv {

std::optional<ReceiptForm> parseReceiptForm(const QString& name)
{
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("a5"))
        return ReceiptForm::A5Single;
    if (key == QLatin1String("a4"))
        return ReceiptForm::A4TwoCopies;
    if (key == QLatin1String("a5x2"))
        return ReceiptForm::A5TwoCopies;
    return std::nullopt;
}

QString receiptFormName(ReceiptForm form)
{
    switch (form) {
    case ReceiptForm::A5Single: return QStringLiteral("a5");
    case ReceiptForm::A4TwoCopies: return QStringLiteral("a4");
    case ReceiptForm::A5TwoCopies: return QStringLiteral("a5x2");
    }
    return {};
}

QString receiptFormTemplateName(ReceiptForm form)
{
    switch (form) {
    case ReceiptForm::A5Single: return QStringLiteral("frxReport1");
    case ReceiptForm::A4TwoCopies: return QStringLiteral("frxReport2");
    case ReceiptForm::A5TwoCopies: return QStringLiteral("frxReport3");
    }
    return {};
}

}  // namespace orv
