#pragma once

#include <QHash>
#include <QPair>
#include <QTranslator>

namespace orv {

// The program's own messages in Persian, for the windows. The core writes its messages in English, as the
// commands print them (QCoreApplication::translate with the class's name as context); the windows install
// this translator, so that a clerk reads every message in Persian, with paths, file names and commands set
// left to right inside it and a system's own English detail, if any, after it. It also fills what Qt's own
// Persian translation lacks (the file dialog's "Folder" type).
class PersianMessages : public QTranslator
{
    Q_OBJECT

public:
    explicit PersianMessages(QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }

private:
    QHash<QPair<QByteArray, QByteArray>, QString> m_texts;
};

} // namespace orv
