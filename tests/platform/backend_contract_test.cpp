// The backends' shared table (backend_contract.h) against the headless backend.
#include "platform/headless/headless_backend.h"
#include "tests/platform/backend_contract.h"

namespace vesk {
namespace {

class HeadlessDriver : public contract::Driver {
public:
    HeadlessDriver() { m_backend.show_application(false); }
    Backend& backend() override { return m_backend; }
    void type_key(Key k) override { m_backend.key_down(k); }
    std::vector<Event> drain() override {
        std::vector<Event> out;
        Event e;
        while (m_backend.poll_event(e)) out.push_back(e);
        return out;
    }

private:
    HeadlessBackend m_backend;
};

TEST(BackendContract, HeadlessFollowsTheTable) {
    for (const contract::Case& c : contract::cases()) {
        HeadlessDriver d;
        contract::run(d, c);
    }
}

// The headless backend refuses what no window system does: a key sent to a popup.
TEST(BackendContract, HeadlessRefusesAKeyForAPopup) {
    HeadlessBackend b;
    WindowSpec request{WindowKind::Frameless, "Main", {0, 0, 100, 80}, true, 0};
    request.main = true;
    const WindowId main = b.create_window(request);
    const WindowId popup = b.create_window({WindowKind::Popup, "Popup", {0, 0, 40, 40}, false, main});
    EXPECT_THROW(b.key(popup, Key::Down), std::invalid_argument);
    EXPECT_EQ(b.key_window(), 0u) << "nothing is shown";
}

}  // namespace
}  // namespace vesk
