// TProgressBar: a sunken bar filled from its start in proportion to
// (Position - Min) / (Max - Min), in segments unless Smooth.
#pragma once

#include "toolkit/control.h"

namespace vesk {

enum class ProgressBarOrientation : std::uint8_t { pbHorizontal, pbVertical };

class TProgressBar : public TWinControl {
public:
    static constexpr std::string_view kKind = "TProgressBar";
    TProgressBar();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }
    bool accepts_focus() const override { return false; }

    int min() const { return m_min; }
    void set_min(int v) { m_min = v; invalidate(); }
    int max() const { return m_max; }
    void set_max(int v) { m_max = v; invalidate(); }
    int position() const { return m_position; }
    void set_position(int v) { m_position = v; invalidate(); }
    int step() const { return m_step; }
    void set_step(int v) { m_step = v; }
    ProgressBarOrientation orientation() const { return m_orientation; }
    void set_orientation(ProgressBarOrientation o) { m_orientation = o; invalidate(); }
    bool smooth() const { return m_smooth; }
    void set_smooth(bool on) { m_smooth = on; invalidate(); }

private:
    int m_min = 0;
    int m_max = 0;
    int m_position = 0;
    int m_step = 0;
    ProgressBarOrientation m_orientation = ProgressBarOrientation::pbHorizontal;
    bool m_smooth = false;
};

}  // namespace vesk
