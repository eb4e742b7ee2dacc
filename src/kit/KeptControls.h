#pragma once
// A label, an edit field, a combo box and a group box that keep what they painted (kit/KeptPaint.h): a window
// shown again, a page switched back to or a window activated paints them again unchanged, and
// their captions are not shaped and drawn again each time.
#include "kit/KeptPaint.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace kit {

class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(const QString &text, QWidget *parent = nullptr) : QLabel(text, parent) {}
    const KeptPaint &kept() const { return m_kept; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    KeptPaint m_kept;
};

// An edit field keeps its paint only while it has no focus (its cursor blinks) and no selection,
// and its text fits (else what shows depends on how it was scrolled).
class LineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit LineEdit(QWidget *parent = nullptr) : QLineEdit(parent) {}
    const KeptPaint &kept() const { return m_kept; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    int advance(const QString &text);

    KeptPaint m_kept;
    struct Measured {
        QString text;
        QFont font;
        int advance = -1;
    } m_measured;
};

// An editable combo box gets a kept edit field of its own.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget *parent = nullptr) : QComboBox(parent) {}
    void makeEditable();
    const KeptPaint &kept() const { return m_kept; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    KeptPaint m_kept;
};

// A group box keeps its frame and title (its children paint themselves); one with a check box is
// painted as always.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit GroupBox(const QString &title, QWidget *parent = nullptr) : QGroupBox(title, parent) {}
    const KeptPaint &kept() const { return m_kept; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    KeptPaint m_kept;
};

} // namespace kit
