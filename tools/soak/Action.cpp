/*
 * Turns an action into one line of JSON and back. A single table joins each kind to its word for
 * both directions, and toLine() leaves out what is empty or does not apply to the kind. fromLine()
 * fills each gap with a default, so what toLine() skips must equal what fromLine() assumes. Values
 * in fields the kind has no use for, such as a place on a wait, are not written and so do not come
 * back.
 */
#include "Action.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace soak {

namespace {
struct KindName {
    Kind kind;
    const char *name;
};
// A kind without a row here is written as "?", which kindFromName() finds no kind for, so its line
// cannot be read again. The words stand in saved journals, so changing one makes older journals
// unreadable.
constexpr KindName kindNames[] = {
    {Kind::Move, "move"},       {Kind::Press, "press"},   {Kind::Release, "release"},
    {Kind::Click, "click"},     {Kind::DoubleClick, "dclick"}, {Kind::Drag, "drag"},
    {Kind::Hold, "hold"},       {Kind::Wheel, "wheel"},   {Kind::Wait, "wait"},
    {Kind::Ticks, "ticks"},     {Kind::Key, "key"},       {Kind::Type, "type"},
    {Kind::Paste, "paste"},     {Kind::Rest, "rest"},     {Kind::EndModal, "end-modal"},
    {Kind::KeyHold, "hold-key"},
};

// Kinds not listed count as having a place, so a new kind writes x and y unless it is added here.
// hasButton() leans the other way.
bool hasPlace(Kind k)
{
    switch (k) {
    case Kind::Wait:
    case Kind::Ticks:
    case Kind::Key:
    case Kind::KeyHold:
    case Kind::Type:
    case Kind::Paste:
    case Kind::EndModal:
        return false;
    default:
        return true;
    }
}

bool hasButton(Kind k)
{
    switch (k) {
    case Kind::Press:
    case Kind::Release:
    case Kind::Click:
    case Kind::DoubleClick:
    case Kind::Drag:
    case Kind::Hold:
        return true;
    default:
        return false;
    }
}
} // namespace

QString kindName(Kind kind)
{
    for (const KindName &k : kindNames)
        if (k.kind == kind)
            return QLatin1String(k.name);
    return QStringLiteral("?");
}

std::optional<Kind> kindFromName(const QString &name)
{
    for (const KindName &k : kindNames)
        if (name == QLatin1String(k.name))
            return k.kind;
    return std::nullopt;
}

QString toLine(const Action &a)
{
    // QJsonObject keeps its keys sorted. A left click on "a/b" at (3, 4) becomes
    // {"button":1,"do":"click","on":"a/b","x":3,"y":4}.
    QJsonObject o;
    o.insert(QStringLiteral("do"), kindName(a.kind));
    if (!a.target.isEmpty())
        o.insert(QStringLiteral("on"), a.target);
    if (hasPlace(a.kind)) {
        o.insert(QStringLiteral("x"), a.at.x());
        o.insert(QStringLiteral("y"), a.at.y());
    }
    if (hasButton(a.kind))
        o.insert(QStringLiteral("button"), a.button);
    if (!a.path.isEmpty()) {
        QJsonArray path;
        for (const QPoint &p : a.path)
            path.append(QJsonArray{p.x(), p.y()});
        o.insert(QStringLiteral("path"), path);
    }
    // Zero is left out here and for the next three numbers, because toInt() gives 0 for a key that
    // is absent.
    if (a.ms)
        o.insert(QStringLiteral("ms"), a.ms);
    if (a.count)
        o.insert(QStringLiteral("count"), a.count);
    if (a.key)
        o.insert(QStringLiteral("key"), a.key);
    if (a.modifiers)
        o.insert(QStringLiteral("mods"), a.modifiers);
    // Only a null text is left out; an empty one that is not null is still written.
    if (!a.text.isNull())
        o.insert(QStringLiteral("text"), a.text);
    if (!a.file.isEmpty())
        o.insert(QStringLiteral("file"), a.file);
    if (!a.note.isEmpty())
        o.insert(QStringLiteral("note"), a.note);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

std::optional<Action> fromLine(const QString &line, QString *error)
{
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &parse);
    if (!doc.isObject()) {
        if (error)
            *error = parse.errorString();
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    const std::optional<Kind> kind = kindFromName(o.value(QStringLiteral("do")).toString());
    if (!kind) {
        if (error)
            *error = QStringLiteral("unknown action \"%1\"").arg(o.value(QStringLiteral("do")).toString());
        return std::nullopt;
    }
    Action a;
    a.kind = *kind;
    a.target = o.value(QStringLiteral("on")).toString();
    a.at = {o.value(QStringLiteral("x")).toInt(), o.value(QStringLiteral("y")).toInt()};
    a.button = o.value(QStringLiteral("button")).toInt(hasButton(a.kind) ? 1 : 1);
    // [[3,4],[5,6]] gives two points. A coordinate that is absent or no number becomes 0.
    for (const QJsonValue &p : o.value(QStringLiteral("path")).toArray()) {
        const QJsonArray xy = p.toArray();
        a.path.append({xy.at(0).toInt(), xy.at(1).toInt()});
    }
    a.ms = o.value(QStringLiteral("ms")).toInt();
    a.count = o.value(QStringLiteral("count")).toInt();
    a.key = o.value(QStringLiteral("key")).toInt();
    a.modifiers = o.value(QStringLiteral("mods")).toInt();
    if (o.contains(QStringLiteral("text")))
        a.text = o.value(QStringLiteral("text")).toString();
    a.file = o.value(QStringLiteral("file")).toString();
    a.note = o.value(QStringLiteral("note")).toString();
    return a;
}

} // namespace soak
