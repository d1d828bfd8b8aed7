#include "app/accessibility.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/application.h"

namespace vesk {

AccessibilitySupport::AccessibilitySupport(TApplication& app)
    : m_app(app), m_tree(app.ui(), [&app] {
          std::vector<TForm*> forms;
          for (const auto& f : app.forms()) forms.push_back(f.get());
          // A window of the toolkit's own that is open now: a message box.
          for (const auto& [id, target] : app.ui().targets)
              if (TForm* f = dynamic_cast<TForm*>(target); f && std::find(forms.begin(), forms.end(), f) == forms.end())
                  forms.push_back(f);
          return forms;
      }) {}

AccessibilitySupport::~AccessibilitySupport() { stop(); }

void AccessibilitySupport::start() {
    if (m_watch || m_module || m_stopped) return;
    std::string error;
    // No session bus: nobody could ask for the tree, and nothing more is tried.
    m_watch = AccessibilityWatch::start(m_app.backend(), [this] { load(); }, error);
}

void AccessibilitySupport::load() {
    if (m_module || m_stopped) return;
    std::string error;
    m_module = AtspiModule::open(m_tree, m_app.backend(), m_watch ? m_watch->bus_state() : nullptr, error);
    if (!m_module) {
        std::fprintf(stderr, "vesk: screen-reader access is not available: %s\n", error.c_str());
        return;
    }
    m_app.ui().access_listener = m_module->listener();
}

void AccessibilitySupport::stop() {
    if (m_stopped) return;
    m_stopped = true;
    m_app.ui().access_listener = nullptr;
    if (m_module) m_module->close();
    m_watch.reset();
}

}  // namespace vesk
