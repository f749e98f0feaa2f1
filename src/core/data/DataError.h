#pragma once

#include <QString>
#include <stdexcept>

namespace orv {

// An error of the data layer. Commands let it travel up to the application's error report, which
// shows text() and keeps detail() (the database's own words, for whoever helps) behind a button; the
// rest of the command is not carried out.
class DataError : public std::runtime_error
{
public:
    explicit DataError(const QString& text, const QString& detail = QString())
        : std::runtime_error(text.toStdString()), m_text(text), m_detail(detail) {}
    const QString& text() const { return m_text; }
    const QString& detail() const { return m_detail; }

    // Texts users and tests recognise.
    static QString notEditing() { return QStringLiteral("Dataset not in edit or insert mode"); }
    static QString notOpen() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }
    // A save or a delete refused because another running copy (another counter) changed or deleted the row
    // since it was read: what happened and what to do; the provider's own words are its detail.
    static QString rowChanged()
    {
        return QStringLiteral("این ردیف را در این فاصله پیشخوان دیگری تغییر داده است و تغییر شما ذخیره نشد. "
                              "مقادیر شما در پنجره مانده‌اند؛ «لغو» مقادیر تازه پیشخوان دیگر را نشان می‌دهد.");
    }
    static QString rowDeleted()
    {
        return QStringLiteral("این ردیف را در این فاصله پیشخوان دیگری حذف کرده است و تغییر شما ذخیره نشد. "
                              "مقادیر شما هنوز در پنجره هستند؛ اگر لازم است آنها را در یک ورودی جدید ثبت کنید.");
    }
    static QString deleteOfChangedRow()
    {
        return QStringLiteral("این ردیف را در این فاصله پیشخوان دیگری تغییر داده است و حذف نشد. "
                              "«تازه‌سازی» مقادیر تازه را نشان می‌دهد؛ اگر هنوز لازم است دوباره حذف کنید.");
    }
    static QString deleteOfDeletedRow()
    {
        return QStringLiteral("این ردیف را پیش‌تر پیشخوان دیگری حذف کرده است. «تازه‌سازی» فهرست را به‌روز می‌کند.");
    }
    static QString updateRefused()
    {
        return QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
    }
    static QString deleteRefused()
    {
        return QStringLiteral("Row cannot be located for deletion. Some values may have been changed since it was last read.");
    }

private:
    QString m_text;
    QString m_detail;
};

} // namespace orv
