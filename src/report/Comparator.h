#pragma once
// The comparator (比长仪): a plate of the run under a measuring microscope with a fixed
// cross-hair. The plate moves under it by a hand wheel, the arrow keys (fine) and PageUp /
// PageDown (coarse); the reading is shown on a millimetre scale, a micrometer drum and a
// read-out. 记录读数 keeps the reading with the line the student names in the experiment's log,
// and the window shows the wavelengths, the isotope shift and the constants they give.
#include "kit/Borderless.h"
#include "report/rules/ComparatorView.h"
#include "report/rules/Measurement.h"

#include <QFont>
#include <QImage>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QToolButton;

namespace kit {
class TDCounter;
class TLXuanNiu;
} // namespace kit
namespace lab {
class Experiment;
class Services;
} // namespace lab
namespace platform {
class ImageControl;
class Panel;
} // namespace platform

namespace report {

class ComparatorField;

class TfrmComparator : public kit::TBorderlessWindow {
    Q_OBJECT
public:
    static constexpr int clientWidth = 1000, clientHeight = 740;
    static constexpr int fieldWidth = 972, fieldHeight = 274;
    // Steps of the plate: the arrow keys and one tick of the hand wheel; with Shift; PageUp/Down.
    static constexpr double fineStep = 0.01, finestStep = 0.001, coarseStep = 1.0; // mm
    static constexpr double rowStep = 1.0; // plate rows, Up and Down

    TfrmComparator(QWidget *parent, lab::Experiment &experiment, lab::Services &services);
    ~TfrmComparator() override;

    // The plates that can be measured, as serial numbers: the record's from the top, then the
    // camera's.
    std::vector<int> plates() const;
    int plate() const { return m_plate; }
    // False for a plate that is not among plates().
    bool selectPlate(int serial);

    // The reading in mm, 0 … plateLengthMm, to 0.001 mm.
    double reading() const { return m_reading; }
    void setReading(double mm);
    // Moves the plate by `mm` (a positive step raises the reading).
    void movePlate(double mm);
    // The plate row at the middle of the field, where the plate is taller than the field: on
    // choosing a plate, the middle of its exposed bands; the Up and Down keys move it a row.
    double row() const { return shownRow(m_row, m_magnification, fieldHeight); }
    void setRow(double row);

    int magnification() const { return m_magnification; }
    void setMagnification(int magnification);
    void zoom(int step);

    // What lies under the cross-hair as the window says it ("" for nothing).
    QString underCrossHair() const;
    // The field as shown, cross-hair included, and the column of the cross-hair in it.
    QImage fieldImage() const;
    static constexpr int crossX = fieldWidth / 2, crossY = fieldHeight / 2;

    // 记录读数: keeps the reading with the line chosen in the list of lines.
    void bbRecordClick();
    // 删除读数: takes out the reading selected in the table.
    void bbDeleteClick();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    friend class ComparatorField;
    void refill();
    void fillLines();
    void redraw();
    void drawAtlas();
    void drawScale();
    void drawDrum();
    void drawOverview();
    void fillTables();
    bool plateKey(QKeyEvent *e);
    const std::vector<PlateStroke> &strokes() const { return m_strokes; }

    lab::Experiment &m_experiment;
    lab::Services &m_services;
    QFont m_font;
    int m_plate = 0;
    double m_reading = plateLengthMm / 2;
    double m_row = lab::plateHeight / 2.0;
    int m_magnification = 1;
    bool m_stale = false; // the experiment changed while the window was hidden
    std::vector<PlateStroke> m_strokes;
    std::optional<photographing::PlateWindow> m_atlasWindow;

    QComboBox *cbPlate = nullptr, *cbLine = nullptr;
    QToolButton *sbZoomOut = nullptr, *sbZoomIn = nullptr;
    QPushButton *bbX1 = nullptr, *bbX20 = nullptr, *bbX100 = nullptr;
    QLabel *labMag = nullptr, *labUnder = nullptr, *labAtlas = nullptr;
    QTextBrowser *tbNotes = nullptr;
    platform::Panel *palField = nullptr, *palReading = nullptr, *palTables = nullptr;
    ComparatorField *imgField = nullptr;
    platform::ImageControl *imgAtlas = nullptr, *imgScale = nullptr, *imgDrum = nullptr,
                           *imgOverview = nullptr;
    kit::TLXuanNiu *xuShou = nullptr;
    kit::TDCounter *dReading = nullptr;
    QPushButton *bbRecord = nullptr, *bbDelete = nullptr;
    QTableWidget *tbReadings = nullptr, *tbResults = nullptr;
};

} // namespace report
