#include "gui/register/BarcodeScanFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace orv {

namespace {

bool isModifierKey(int key)
{
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_CapsLock || key == Qt::Key_NumLock;
}

// The digit a key types (on a Latin, Persian or Arabic keyboard, or the keypad) as an ASCII digit; a null
// character for any other key, or one pressed with Ctrl, Alt or Meta.
QChar digitOf(const QKeyEvent* key)
{
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    const QString text = key->text();
    if (text.size() != 1 || !text[0].isDigit() || text[0].digitValue() < 0)
        return {};
    return QChar(u'0' + text[0].digitValue());
}

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

BarcodeScanFilter::BarcodeScanFilter(QWidget* window) : QObject(window), m_window(window)
{
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(kHoldMs);
    connect(&m_holdTimer, &QTimer::timeout, this, &BarcodeScanFilter::release);
    qApp->installEventFilter(this);
}

BarcodeScanFilter::~BarcodeScanFilter()
{
    qApp->removeEventFilter(this);
}

bool BarcodeScanFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || m_releasing)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != m_window || QApplication::activeWindow() != m_window)
        return false;
    // A key goes to the focused control first and, unhandled, up to its parents: only its first stop counts.
    QWidget* focus = QApplication::focusWidget();
    if (receiver != (focus ? focus : m_window))
        return false;
    return keyPressed(receiver, static_cast<QKeyEvent*>(event));
}

bool BarcodeScanFilter::keyPressed(QWidget* receiver, QKeyEvent* key)
{
    if (isModifierKey(key->key()))
        return false; // a scanner may press Shift around characters; neither a key of the code nor typing
    const quint64 time = key->timestamp();
    const bool fast = time != 0 && m_lastKeyTime != 0 && time >= m_lastKeyTime && time - m_lastKeyTime <= kMaxGapMs;
    m_lastKeyTime = time;

    const QChar digit = digitOf(key);
    const bool mayScan = time != 0 && !key->isAutoRepeat() && !(m_exempt && m_exempt(receiver));
    if (!digit.isNull() && mayScan) {
        if (!m_held.isEmpty() && !fast)
            release(); // typed; this digit may begin a scan of its own
        // A digit right after another key (not held) is typing, or the rest of a scan not followed whole.
        if (m_held.isEmpty() && fast)
            return false;
        hold(receiver, key, digit);
        return true;
    }
    if (isEnter(key) && !m_held.isEmpty() && fast && mayScan) {
        QString digits;
        for (const HeldKey& held : std::as_const(m_held))
            digits += held.digit;
        m_held.clear();
        m_holdTimer.stop();
        // Acted upon once this key event is over: what opens may show windows and ask questions.
        QMetaObject::invokeMethod(this, [this, digits] { emit scanned(digits); }, Qt::QueuedConnection);
        return true;
    }
    if (!m_held.isEmpty())
        release(); // typing: the held digits first, then this key
    return false;
}

void BarcodeScanFilter::hold(QWidget* receiver, const QKeyEvent* key, QChar digit)
{
    m_held.append({receiver, key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                   key->nativeModifiers(), key->text(), key->timestamp(), digit});
    m_holdTimer.start();
}

void BarcodeScanFilter::release()
{
    m_holdTimer.stop();
    const QList<HeldKey> held = std::exchange(m_held, {});
    // What a key runs may fail (a search on a server that went away): the filter still watches afterwards.
    struct Releasing
    {
        bool& flag;
        ~Releasing() { flag = false; }
    } releasing{m_releasing};
    m_releasing = true;
    for (const HeldKey& key : held) {
        if (!key.receiver)
            continue;
        QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.nativeScanCode, key.nativeVirtualKey,
                        key.nativeModifiers, key.text);
        event.setTimestamp(key.timestamp);
        QCoreApplication::sendEvent(key.receiver, &event);
    }
}

} // namespace orv
