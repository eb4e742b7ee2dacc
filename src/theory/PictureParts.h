#pragma once
// The keyboard and a screen reader on a demonstration picture. Its named parts are the picture's
// accessible children. Tab and Shift+Tab (and the arrow keys, unless the window takes them) go
// round the parts that can be chosen, marked with the program's dotted focus mark on top of the
// picture (the picture's own pixels stay as the animation draws them); Return and Space do to the
// chosen part what the window says; the Menu key and Shift+F10 open the picture's popup menu.
// The mouse keeps every way it has.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <functional>

class QKeyEvent;
class QWidget;

namespace platform {
class ImageControl;
}

namespace theory {

class PictureParts : public QObject {
    Q_OBJECT
public:
    struct Part {
        QString name;
        QString description;
        QRect rect; // in the picture's coordinates
        bool choosable = true;
    };
    using List = std::function<QList<Part>()>;

    // `reading`: what the picture as a whole shows now (a scene, a position), part of its name.
    PictureParts(platform::ImageControl *picture, const QString &name, const QString &description, List parts,
                 std::function<QString()> reading = {});
    // The window deletes its parts first thing in its destructor: what the parts ask of it must
    // not be asked once it is partly gone (a focus change while its children are taken down).
    ~PictureParts() override;

    // What Return, Space and a screen reader's press do to a part.
    std::function<void(int index)> onActivate;
    // Keys the window gives a meaning of its own on the picture; true when the key was taken.
    std::function<bool(const QKeyEvent &)> onKey;
    // Whether ← → ↑ ↓ choose parts (the window may have other uses for them).
    bool arrowsChoose = true;

    // The chosen part (an index into the list), -1 for none.
    int chosen() const { return m_chosen; }
    void choose(int index);
    // The parts' names or the picture's reading have changed: told to an assistive technology,
    // the mark follows its part.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(const QKeyEvent &e);
    void step(bool forward);
    void placeMark();

    QPointer<platform::ImageControl> m_picture;
    List m_parts;
    QWidget *m_mark = nullptr;
    QStringList m_names;
    int m_chosen = -1;
};

} // namespace theory
