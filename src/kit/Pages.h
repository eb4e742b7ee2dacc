#pragma once
// Turning the page of a stack of pages, painted in one pass.
//
// A widget being shown asks for its own paint, and so does each widget inside it. When a stack
// turns its page, the new page's widgets therefore each ask on their own, and the window paints
// the opaque ones among them (a page's panel) first, each with what lies on it, and then
// everything else that asked (the buttons, the grid's scroll bar) again over them: a page with a
// dozen controls paints most of them twice. Hiding the old page first, while the stack's updates
// are on, marks the page's whole place for painting, and every later request inside it is then
// already covered: each widget is painted once, in one pass. The stack's own turn follows, for its
// index and signals.
//
// Where the keyboard's focus is on the old page, the stack's own turn is left to move it.
class QStackedWidget;

namespace kit {

void turnPage(QStackedWidget *pages, int index);

} // namespace kit
