#pragma once

#include "core/data/FieldLink.h"

#include <QPlainTextEdit>

namespace orv {

class DataSource;

// A multi-line edit showing one text field of a data source's current row; it follows the same rules as
// DBEdit (typing asks the data set to edit, the text stays pending, typing is limited to the column size).
class DBMemo : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit DBMemo(QWidget* parent = nullptr);

    void bind(DataSource* source, const QString& fieldName);
    FieldLink& link() { return m_link; }
    int maxLength() const { return m_maxLength; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void onChanged();
    void load(const QString& text);

    FieldLink m_link;
    bool m_loading = false;
    int m_maxLength = 0;
};

} // namespace orv
