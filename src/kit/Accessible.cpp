#include "kit/Accessible.h"

#include "kit/AnNiu.h"
#include "kit/Dushbiao.h"
#include "kit/Eleclock.h"
#include "kit/LXuanNiu.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>

namespace kit::accessible {

namespace {

struct Entry {
    std::optional<QAccessible::Role> role; // set for described widgets and pictures with parts
    Reading reading;
    std::optional<Regions> regions;
    std::optional<Steps> steps;
};

QHash<const QObject *, Entry> &registry()
{
    static QHash<const QObject *, Entry> entries;
    return entries;
}

Entry &entryFor(QWidget *w)
{
    QHash<const QObject *, Entry> &entries = registry();
    auto it = entries.find(w);
    if (it == entries.end()) {
        it = entries.insert(w, Entry{});
        QObject::connect(w, &QObject::destroyed, [w] { registry().remove(w); });
    }
    return *it;
}

const Entry *findEntry(const QObject *o)
{
    const QHash<const QObject *, Entry> &entries = registry();
    auto it = entries.constFind(o);
    return it == entries.constEnd() ? nullptr : &*it;
}

Observer &observer()
{
    static Observer o;
    return o;
}

void announce(QObject *object, QAccessible::Event type, int child)
{
    if (const Observer &o = observer())
        o(object, type, child);
    QAccessibleEvent event(object, type);
    if (child >= 0)
        event.setChild(child);
    QAccessible::updateAccessibility(&event);
}

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The readings of the kit's controls when their owners give none.
QString ownReading(QWidget *w)
{
    if (auto *knob = qobject_cast<TLXuanNiu *>(w))
        return QString::number(knob->cell());
    if (auto *counter = qobject_cast<TDCounter *>(w)) {
        QString digits = QString::number(counter->number());
        const int point = counter->pointPos();
        if (point > 0) {
            digits = digits.rightJustified(point + 1, QLatin1Char('0'));
            digits.insert(digits.size() - point, QLatin1Char('.'));
        }
        return digits;
    }
    if (auto *clock = qobject_cast<TClock *>(w)) {
        if (!clock->enabled())
            return QStringLiteral("未开启");
        return QStringLiteral("%1分%2.%3秒")
            .arg(clock->minute())
            .arg(twoDigits(clock->second()), twoDigits(clock->perSecond()));
    }
    return {};
}

// A control with a role, a name, a description and perhaps a reading.
class ControlInterface : public QAccessibleWidget {
public:
    ControlInterface(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role) {}

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return nameWithReading(baseName(), reading(widget()));
        case QAccessible::Value:
            return reading(widget());
        case QAccessible::Description:
            return widget()->accessibleDescription();
        default:
            return QAccessibleWidget::text(t);
        }
    }

    // A control given steps by its owner takes them as its increase and decrease actions.
    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (steps())
            names << QAccessibleActionInterface::increaseAction()
                  << QAccessibleActionInterface::decreaseAction();
        return names;
    }
    QString localizedActionDescription(const QString &name) const override
    {
        if (const Steps *s = steps()) {
            if (name == QAccessibleActionInterface::increaseAction())
                return s->increaseText;
            if (name == QAccessibleActionInterface::decreaseAction())
                return s->decreaseText;
        }
        return QAccessibleWidget::localizedActionDescription(name);
    }
    void doAction(const QString &name) override
    {
        const Steps *s = steps();
        if (s && widget()->isEnabled() && name == QAccessibleActionInterface::increaseAction()) {
            if (s->increase)
                s->increase();
            return;
        }
        if (s && widget()->isEnabled() && name == QAccessibleActionInterface::decreaseAction()) {
            if (s->decrease)
                s->decrease();
            return;
        }
        QAccessibleWidget::doAction(name);
    }

protected:
    virtual QString baseName() const { return widget()->accessibleName(); }

private:
    const Steps *steps() const
    {
        const Entry *e = findEntry(widget());
        return e && e->steps ? &*e->steps : nullptr;
    }
};

// A knob turns one step for each press of its actions, exactly as for a press of a mouse button.
class KnobInterface : public ControlInterface {
public:
    explicit KnobInterface(TLXuanNiu *knob) : ControlInterface(knob, QAccessible::Dial) {}

    QStringList actionNames() const override
    {
        return {QAccessibleActionInterface::increaseAction(),
                QAccessibleActionInterface::decreaseAction()};
    }
    QString localizedActionDescription(const QString &name) const override
    {
        if (name == QAccessibleActionInterface::increaseAction())
            return QStringLiteral("向前转一格");
        if (name == QAccessibleActionInterface::decreaseAction())
            return QStringLiteral("向后转一格");
        return {};
    }
    void doAction(const QString &name) override
    {
        auto *knob = static_cast<TLXuanNiu *>(widget());
        if (!knob->isEnabled())
            return;
        if (name == QAccessibleActionInterface::increaseAction())
            knob->turnForward();
        else if (name == QAccessibleActionInterface::decreaseAction())
            knob->turnBackward();
    }
};

// A push button is called by its hint unless its owner names it.
class PushButtonInterface : public ControlInterface {
public:
    explicit PushButtonInterface(TAnNiu *button) : ControlInterface(button, QAccessible::Button) {}

    QStringList actionNames() const override { return {QAccessibleActionInterface::pressAction()}; }
    void doAction(const QString &name) override
    {
        auto *button = static_cast<TAnNiu *>(widget());
        if (name == QAccessibleActionInterface::pressAction() && button->isEnabled())
            button->press();
    }

protected:
    QString baseName() const override
    {
        const QString own = widget()->accessibleName();
        return own.isEmpty() ? static_cast<TAnNiu *>(widget())->hint() : own;
    }
};

const Regions *regionsOf(const QWidget *w)
{
    const Entry *e = findEntry(w);
    return e && e->regions ? &*e->regions : nullptr;
}

// One named part of a picture.
class RegionInterface : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RegionInterface(QWidget *owner, int index) : m_owner(owner), m_index(index) {}

    bool isValid() const override { return m_owner && regionsOf(m_owner) && m_index < count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_owner ? m_owner->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return m_owner ? QAccessible::queryAccessibleInterface(m_owner.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        const std::optional<Region> r = region();
        if (!r)
            return {};
        switch (t) {
        case QAccessible::Name:
            return r->name;
        case QAccessible::Description:
            return r->description;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        const std::optional<Region> r = region();
        if (!r || !m_owner)
            return {};
        return QRect(m_owner->mapToGlobal(r->rect.topLeft()), r->rect.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_owner)
            return s;
        s.invisible = !m_owner->isVisible();
        s.focusable = (m_owner->focusPolicy() & Qt::TabFocus) != 0;
        const Regions *regions = regionsOf(m_owner);
        s.focused = m_owner->hasFocus() && regions && regions->focused &&
                    regions->focused() == m_index;
        s.disabled = !m_owner->isEnabled();
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        const Regions *regions = m_owner ? regionsOf(m_owner) : nullptr;
        if (name == pressAction() && regions && regions->activate && m_owner->isEnabled())
            regions->activate(m_index);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    int count() const
    {
        const Regions *regions = regionsOf(m_owner);
        return regions && regions->list ? int(regions->list().size()) : 0;
    }
    std::optional<Region> region() const
    {
        const Regions *regions = m_owner ? regionsOf(m_owner) : nullptr;
        if (!regions || !regions->list)
            return std::nullopt;
        const QList<Region> all = regions->list();
        if (m_index < 0 || m_index >= all.size())
            return std::nullopt;
        return all[m_index];
    }

    QPointer<QWidget> m_owner;
    int m_index;
};

// A picture whose children are its named parts.
class RegionsInterface : public ControlInterface {
public:
    RegionsInterface(QWidget *w, QAccessible::Role role) : ControlInterface(w, role) {}
    ~RegionsInterface() override
    {
        for (QAccessible::Id id : std::as_const(m_children))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override
    {
        const Regions *regions = regionsOf(widget());
        return regions && regions->list ? int(regions->list().size()) : 0;
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        if (QAccessible::Id id = m_children.value(index))
            return QAccessible::accessibleInterface(id);
        auto *part = new RegionInterface(widget(), index);
        m_children.insert(index, QAccessible::registerAccessibleInterface(part));
        return part;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (auto it = m_children.cbegin(); it != m_children.cend(); ++it)
            if (QAccessible::accessibleInterface(it.value()) == child)
                return it.key();
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const Regions *regions = regionsOf(widget());
        if (!regions || !regions->list)
            return nullptr;
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        const QList<Region> all = regions->list();
        for (int i = 0; i < all.size(); ++i)
            if (all[i].rect.contains(local))
                return child(i);
        return nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const Regions *regions = regionsOf(widget());
        if (!widget()->hasFocus() || !regions || !regions->focused)
            return nullptr;
        return child(regions->focused());
    }

private:
    mutable QHash<int, QAccessible::Id> m_children;
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Answered once, for the object's own class.
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    auto *w = static_cast<QWidget *>(object);
    if (const Entry *e = findEntry(w); e && e->role) {
        if (e->regions)
            return new RegionsInterface(w, *e->role);
        return new ControlInterface(w, *e->role);
    }
    if (auto *knob = qobject_cast<TLXuanNiu *>(w))
        return new KnobInterface(knob);
    if (auto *button = qobject_cast<TAnNiu *>(w))
        return new PushButtonInterface(button);
    if (qobject_cast<TDCounter *>(w))
        return new ControlInterface(w, QAccessible::StaticText);
    // The bridge has no role for a clock; a screen reader reads a label's name.
    if (qobject_cast<TClock *>(w))
        return new ControlInterface(w, QAccessible::StaticText);
    return nullptr;
}

// Qt keeps the interface it made for an object until the object goes. One made before the
// widget was described (a window shown first and described once it is complete) would go on
// answering with its old role and without its parts, so it is dropped and made again when asked.
void dropStaleInterface(QWidget *w)
{
    const Entry *e = findEntry(w);
    if (!e || !e->role)
        return;
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    if (!i)
        return;
    const bool hasParts = dynamic_cast<RegionsInterface *>(i) != nullptr;
    if (i->role() != *e->role || hasParts != bool(e->regions))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

} // namespace

void install()
{
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        return true;
    }();
    (void)installed;
}

void setReading(QWidget *w, Reading reading)
{
    install();
    entryFor(w).reading = std::move(reading);
}

QString reading(QWidget *w)
{
    if (const Entry *e = findEntry(w); e && e->reading)
        return e->reading();
    return ownReading(w);
}

void describe(QWidget *w, QAccessible::Role role, const QString &name, const QString &description,
              Reading reading)
{
    install();
    Entry &e = entryFor(w);
    e.role = role;
    if (reading)
        e.reading = std::move(reading);
    dropStaleInterface(w);
    w->setAccessibleName(name);
    w->setAccessibleDescription(description);
}

QString nameWithReading(const QString &name, const QString &reading)
{
    if (reading.isEmpty())
        return name;
    if (name.isEmpty())
        return reading;
    return name + QStringLiteral("：") + reading;
}

void readingChanged(QWidget *w)
{
    announce(w, QAccessible::NameChanged, -1);
}

void setRegions(QWidget *w, QAccessible::Role role, Regions regions)
{
    install();
    Entry &e = entryFor(w);
    e.role = role;
    e.regions = std::move(regions);
    dropStaleInterface(w);
}

void setSteps(QWidget *w, Steps steps)
{
    install();
    entryFor(w).steps = std::move(steps);
}

void regionFocused(QWidget *w, int index)
{
    announce(w, QAccessible::Focus, index);
}

Observer setObserver(Observer o)
{
    Observer previous = std::move(observer());
    observer() = std::move(o);
    return previous;
}

} // namespace kit::accessible
