#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

namespace orv {

// Hands out the rows of a table one at a time, so that a large register can
// be written out without holding it in memory.
class RowSource
{
public:
    virtual ~RowSource() = default;

    // Fills `fields` with the next row's values as text (a null QString where
    // the value is null) and returns true; returns false after the last row
    // or when reading failed (see errorText()).
    virtual bool next(QStringList &fields) = 0;

    // The same as next(), each value as UTF-8 text (empty where the value is null or empty), for writers
    // that take UTF-8. Sources that read UTF-8 override it to spare two conversions per value.
    virtual bool nextUtf8(QByteArrayList &fields)
    {
        if (!next(m_texts))
            return false;
        fields.resize(m_texts.size());
        for (qsizetype i = 0; i < m_texts.size(); ++i)
            fields[i] = m_texts[i].toUtf8();
        return true;
    }

    // How many rows next() will deliver, when the source can tell beforehand; -1 otherwise.
    virtual qint64 count() { return -1; }

    // Why next() stopped early; empty when every row was delivered.
    virtual QString errorText() const { return {}; }

private:
    QStringList m_texts;
};

} // namespace orv
