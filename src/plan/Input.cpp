#include "plan/Input.h"

#include "experiment/Experiment.h"

#include "apparatus/rules/Diaphragms.h"
#include "kit/KeptControls.h"
#include "kit/Layout.h"
#include "plan/rules/Plan.h"
#include "services/Services.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>

namespace plan {

using platform::Bevel;
using namespace kit::layout;

namespace {

// An etched line along the bottom of its place, between the fields and the buttons.
class BottomLine : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int y = height() - 2;
        p.setPen(platform::toQColor(platform::clGray));
        p.drawLine(0, y, width() - 1, y);
        p.setPen(Qt::white);
        p.drawLine(0, y + 1, width() - 1, y + 1);
    }
};

QFont dialogFont()
{
    return chineseFont(11, true);
}

QComboBox *comboBox(QWidget *parent, const char *name, int x, int y, int w, const QStringList &items,
                    int fontSize)
{
    auto *box = new kit::ComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(x, y, w, 24);
    box->setFont(chineseFont(fontSize, true));
    box->makeEditable();
    // The lists stay as they are: a typed name is kept as text, never added or completed.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    box->setMaxVisibleItems(8);
    box->addItems(items);
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 8);
    // A typed name of an item makes that item the current one; the text stays as typed.
    QObject::connect(box, &QComboBox::editTextChanged, box, [box](const QString &text) {
        const int item = box->findText(text, Qt::MatchExactly);
        if (item >= 0 && item != box->currentIndex()) {
            QLineEdit *line = box->lineEdit();
            const int cursor = line->cursorPosition();
            const QSignalBlocker quiet(line);
            box->setCurrentIndex(item);
            line->setCursorPosition(cursor);
        }
    });
    return box;
}

// Shows `text` in an editable combo box with the item of that text as its current one, so that
// ↑ and ↓ go on from what is shown; a text that is no item leaves no item current.
void showText(QComboBox *box, const QString &text)
{
    const int item = box->findText(text, Qt::MatchExactly);
    if (item >= 0) {
        box->setCurrentIndex(item);
    } else {
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
}

QLineEdit *edit(QWidget *parent, const char *name, int x, int y)
{
    auto *e = new kit::LineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setGeometry(x, y, 110, 19);
    e->setFont(dialogFont());
    return e;
}

} // namespace

TfrmInput::TfrmInput(lab::Experiment &experiment, lab::Services &services, QWidget *parent)
    : kit::TBorderlessWindow("frmInput", 290, 231, parent), m_experiment(experiment), m_services(services)
{
    build();
    FormCreate();
}

TfrmInput::TfrmInput(lab::Experiment &experiment, lab::Services &services, StartPicks picks, QWidget *parent)
    : kit::TBorderlessWindow("frmInput", 290, 231, parent), m_experiment(experiment), m_services(services)
{
    build();
    offer(picks);
}

void TfrmInput::build()
{
    setWindowTitle(platform::applicationTitle());
    Panel1 = panel(this, "Panel1", 0, 10, 290, 221, Bevel::None, Bevel::Lowered, 2);

    // Captions end two blanks before x 129, as they are written with two trailing blanks.
    const char *captions[5] = {"所摄谱  ", "哈德曼光阑  ", "滤色镜  ", "光栅转角  ", "摄谱时间  "};
    const int tops[5] = {18, 50, 81, 113, 144};
    const int heights[5] = {24, 24, 24, 19, 19};
    QLabel **labels[5] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    for (int i = 0; i < 5; ++i) {
        auto *label = new kit::Label(QString::fromUtf8(captions[i]), Panel1);
        label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        label->setFont(dialogFont());
        const int width = label->fontMetrics().horizontalAdvance(label->text());
        label->setGeometry(129 - width, tops[i], width, heights[i]);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        *labels[i] = label;
    }
    cbPu = comboBox(Panel1, "cbPu", 146, 18, 109, apparatus::spectrumNames(), 16);
    cbHDM = comboBox(Panel1, "cbHDM", 146, 50, 110, apparatus::hdmNames(), 11);
    cbLv = comboBox(Panel1, "cbLv", 146, 81, 110, apparatus::filterNames(), 16);
    edJiao = edit(Panel1, "edJiao", 146, 113);
    edTime = edit(Panel1, "edTime", 146, 144);
    // Each field is called as its caption says; a combo box speaks its text as its name, so
    // its caption is tied to it as its label.
    QWidget *fields[5] = {cbPu, cbHDM, cbLv, edJiao, edTime};
    for (int i = 0; i < 5; ++i) {
        fields[i]->setAccessibleName((*labels[i])->text().trimmed());
        (*labels[i])->setBuddy(fields[i]);
    }
    // The text field inside an editable combo box is reached too; it is called as its box.
    for (QComboBox *box : {cbPu, cbHDM, cbLv})
        box->lineEdit()->setAccessibleName(box->accessibleName());
    Bevel1 = new BottomLine(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(15, 164, 257, 10);

    bbOK = bitmapButton(Panel1, "bbOK", 42, 180, 77, 27, QStringLiteral("确定"));
    bbCancel = bitmapButton(Panel1, "bbCancel", 178, 180, 77, 27, QStringLiteral("取消"));
    bbOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    bbCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (QPushButton *b : {bbOK, bbCancel}) {
        b->setFont(dialogFont());
        // Neither button is the default one; Enter in a field confirms, Escape cancels.
        b->setAutoDefault(false);
        b->setDefault(false);
        b->setFocusPolicy(Qt::StrongFocus);
    }
    connect(bbOK, &QPushButton::clicked, this, &TfrmInput::bbOKClick);
    connect(bbCancel, &QPushButton::clicked, this, &TfrmInput::bbCancelClick);
    for (QLineEdit *field : {cbPu->lineEdit(), cbHDM->lineEdit(), cbLv->lineEdit(), edJiao, edTime})
        connect(field, &QLineEdit::returnPressed, this, &TfrmInput::bbOKClick);
}

TfrmInput::StartPicks TfrmInput::drawStartPicks(lab::Services &services)
{
    StartPicks picks;
    picks.hartmann = services.random().uniform(0, apparatus::hartmannCount - 1);
    picks.filter = services.random().uniform(0, 5);
    return picks;
}

void TfrmInput::FormCreate()
{
    offer(drawStartPicks(m_services));
}

void TfrmInput::offer(StartPicks picks)
{
    showText(cbPu, QStringLiteral("铁谱"));
    cbHDM->setCurrentIndex(picks.hartmann);
    cbLv->setCurrentIndex(picks.filter);
    showFromStart();
}

bool TfrmInput::ask()
{
    m_written = false;
    showModal();
    return m_written;
}

void TfrmInput::fill(const lab::PlanRow &row)
{
    showText(cbPu, row[lab::colSpectrum]);
    showText(cbHDM, row[lab::colHartmann]);
    showText(cbLv, row[lab::colFilter]);
    edJiao->setText(row[lab::colAngle]);
    edTime->setText(row[lab::colTime]);
    showFromStart();
}

void TfrmInput::showFromStart()
{
    // A long text shows its beginning, as the student reads it, not its end.
    for (QLineEdit *field : {cbPu->lineEdit(), cbHDM->lineEdit(), cbLv->lineEdit(), edJiao, edTime})
        field->setCursorPosition(0);
}

void TfrmInput::bbOKClick()
{
    const StepTexts step{cbPu->currentText(), cbHDM->currentText(), cbLv->currentText(),
                         edJiao->text(), edTime->text()};
    const StepCheck check = checkStep(step);
    if (check.fault != StepFault::None) {
        m_services.error(faultMessage(check.fault));
        return;
    }
    if (m_experiment.writeStep(step, check.angle)) {
        m_written = true;
        emit rowWritten(m_experiment.state().editRow);
    }
    accept();
}

void TfrmInput::bbCancelClick()
{
    reject();
}

} // namespace plan
