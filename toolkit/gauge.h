// TGauge: a progress display drawn by its parent: a bar (or pie, or needle) in
// ForeColor on BackColor inside a one-pixel black frame, with the percentage
// written over it in the middle as "%d%%", each text pixel inverting what lies
// under it. The percentage is trunc(100 * (progress - min) / (max - min)); a bar
// fills that share of the inside, a horizontal one from the left, a vertical one
// from the bottom.
#pragma once

#include "base/enum_names.h"
#include "toolkit/control.h"

namespace vesk {

#define VESK_GAUGE_KIND_VALUES(X) X(gkText) X(gkHorizontalBar) X(gkVerticalBar) X(gkPie) X(gkNeedle)
enum class GaugeKind : std::uint8_t { VESK_GAUGE_KIND_VALUES(VESK_ENUMERATOR) };
VESK_ENUM_NAMES(GaugeKind, VESK_GAUGE_KIND_VALUES);

class TGauge : public TControl {
public:
    static constexpr std::string_view kKind = "TGauge";
    TGauge();  // with the defaults of its kind
    std::string_view kind() const override { return kKind; }

    GaugeKind gauge_kind() const { return m_kind; }
    void set_gauge_kind(GaugeKind k) { m_kind = k; invalidate(); }
    int min_value() const { return m_min; }
    void set_min_value(int v) { m_min = v; invalidate(); }
    int max_value() const { return m_max; }
    void set_max_value(int v) { m_max = v; invalidate(); }
    int progress() const { return m_progress; }
    void set_progress(int v);
    bool show_text() const { return m_show_text; }
    void set_show_text(bool on) { m_show_text = on; invalidate(); }
    BorderStyle border_style() const { return m_border_style; }
    void set_border_style(BorderStyle s);  // bsNone or bsSingle: the kinds table admits no other
    Color fore_color() const { return m_fore_color; }
    void set_fore_color(Color c) { m_fore_color = c; invalidate(); }
    Color back_color() const { return m_back_color; }
    void set_back_color(Color c) { m_back_color = c; invalidate(); }

    // The percentage done, 0 .. 100 (the progress is taken within min .. max).
    int percent_done() const;
    // To a screen reader.
    AccessFacts access_facts() const override;
    void paint(Canvas& canvas) const override;

private:
    GaugeKind m_kind = GaugeKind::gkHorizontalBar;
    int m_min = 0;
    int m_max = 0;
    int m_progress = 0;
    bool m_show_text = false;
    BorderStyle m_border_style = BorderStyle::bsNone;
    Color m_fore_color{};
    Color m_back_color{};
};

}  // namespace vesk
