#pragma once

#include <QString>
#include <stdexcept>

namespace orv {

// An error of the data layer. Commands let it travel up to the application's error report, which
// shows text(); the rest of the command is not carried out.
class DataError : public std::runtime_error
{
public:
    explicit DataError(const QString& text)
        : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

    // Texts users and tests recognise.
    static QString notEditing() { return QStringLiteral("Dataset not in edit or insert mode"); }
    static QString notOpen() { return QStringLiteral("Cannot perform this operation on a closed dataset"); }
    static QString rowChanged()
    {
        return QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read.");
    }

private:
    QString m_text;
};

} // namespace orv
