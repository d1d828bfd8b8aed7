// TProgressBar: a sunken bar filled from its start in proportion to
// (Position - Min) / (Max - Min), in blocks unless Smooth. It takes no focus and
// no input: nothing but its settings moves it.
#pragma once

#include "base/enum_names.h"
#include "toolkit/control.h"

namespace vesk {

#define VESK_PROGRESS_BAR_ORIENTATION_VALUES(X) X(pbHorizontal) X(pbVertical)
enum class ProgressBarOrientation : std::uint8_t { VESK_PROGRESS_BAR_ORIENTATION_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(ProgressBarOrientation, VESK_PROGRESS_BAR_ORIENTATION_VALUES);

class TProgressBar : public TWinControl {
public:
    static constexpr std::string_view kKind = "TProgressBar";
    // The classic look: a one-pixel sunken edge, a one-pixel margin inside it, then
    // blocks two thirds as long as the bar is thick, two pixels apart.
    static constexpr int kMargin = 1;
    static constexpr int kBlockGap = 2;

    TProgressBar();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }
    bool accepts_focus() const override { return false; }

    int min() const { return m_min; }
    void set_min(int v) { m_min = v; invalidate(); }
    int max() const { return m_max; }
    void set_max(int v) { m_max = v; invalidate(); }
    int position() const { return m_position; }
    void set_position(int v);
    int step() const { return m_step; }
    void set_step(int v) { m_step = v; }
    ProgressBarOrientation orientation() const { return m_orientation; }
    void set_orientation(ProgressBarOrientation o) { m_orientation = o; invalidate(); }
    bool smooth() const { return m_smooth; }
    void set_smooth(bool on) { m_smooth = on; invalidate(); }

    // Where the blocks (or the smooth bar) go: inside the edge and the margin, in
    // this control's coordinates.
    Rect bar_area() const;
    // How much of bar_area() the position covers along the bar, in pixels: the
    // position clamped to the range, rounded down; 0 for an empty range.
    int filled_length() const;
    // The length of one block along the bar.
    int block_length() const;

    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;

private:
    int m_min = 0;
    int m_max = 0;
    int m_position = 0;
    int m_step = 0;
    ProgressBarOrientation m_orientation = ProgressBarOrientation::pbHorizontal;
    bool m_smooth = false;
};

}  // namespace vesk
