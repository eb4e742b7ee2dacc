#pragma once
// The apparatus picture of the main window: the apparatus composed with its title, the hot spot
// under the pointer highlighted with its caption, and the discharge tube standing in front of the
// slit while the hydrogen-deuterium spectrum is chosen. It draws on the main window's picture
// controls and keeps the picture's own bookkeeping; the experiment tells it the spectrum.
#include "app/view/HotSpots.h"
#include "platform/Cursors.h"

#include <QImage>
#include <optional>

namespace lab {
class Experiment;
class Services;
}
namespace platform {
class ImageControl;
}

namespace app {

class ApparatusView {
public:
    struct Pictures {
        platform::ImageControl &show;             // the picture the student sees, 632 × 472
        platform::ImageControl &tube, &tubeMask;  // imgGuan, imgMGuan: 53 × 117
        platform::ImageControl &captions;         // imgHint: seven captions of 200 × 50
    };
    ApparatusView(Pictures pictures, const lab::Experiment &experiment, lab::Services &services);

    const view::PictureState &state() const { return m_picture; }
    view::PictureState &state() { return m_picture; }

    // The apparatus picture from the bitmap library, and the seven highlights with their
    // sensitive rectangles.
    void loadApparatus();
    void setUpHotSpots();
    // The place of the picture, with no hot spot under the pointer.
    void place();

    // The light-blue background, the apparatus at its origin and the title below it.
    void compose(const QImage &title);
    // The tube's mask (AND) and picture (OR) at its place.
    void drawTube();
    // The tube for the hydrogen-deuterium spectrum, the clean picture for any other.
    void showSpectrumChoice();
    // The hit test and the highlight for a pointer at (x, y) of the picture.
    void pointerAt(int x, int y);
    int hotSpot() const { return m_picture.hotSpot; }

private:
    // What a mouse move draws the highlight from (see pointerAt).
    struct MoveInputs {
        int hotSpot = -1;
        bool tube = false;
        lab::Rect16 rect;
        lab::Point16 origin;
        std::uint64_t picture = 0, sources = 0;
        bool operator==(const MoveInputs &) const = default;
    };
    MoveInputs moveInputs(int hit, bool tube) const;
    // Whether `area` of the picture reaches into the tube's place.
    bool overTube(const platform::Rect &area) const;
    void pointAt(int hit);

    Pictures m_pictures;
    const lab::Experiment &m_experiment;
    lab::Services &m_services;
    view::PictureState m_picture;
    std::optional<MoveInputs> m_lastMove;
    std::optional<platform::ScreenCursor> m_pointer;
};

} // namespace app
