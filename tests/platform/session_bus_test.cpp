// The session-bus client's messages: what it encodes decodes to the same fields, a
// message cut short waits for more, a broken one is refused, and the accessibility
// status change is read out of a PropertiesChanged body, or not at all. (The session
// bus is POSIX's: not built into the Windows program.)
#ifndef _WIN32
#include <gtest/gtest.h>

#include "platform/accessibility_watch.h"
#include "platform/session_bus.h"

namespace vesk {
namespace {

// A PropertiesChanged body: s, a{sv} (with the given boolean entries), as.
std::string properties_changed(const std::string& interface, const std::vector<std::pair<std::string, bool>>& entries) {
    std::string b;
    auto align = [&b](std::size_t n) { while (b.size() % n) b.push_back('\0'); };
    auto u32 = [&](std::uint32_t v) {
        align(4);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto str = [&](const std::string& s) {
        u32(static_cast<std::uint32_t>(s.size()));
        b += s;
        b.push_back('\0');
    };
    str(interface);
    u32(0);
    const std::size_t length_at = b.size() - 4;
    align(8);
    const std::size_t start = b.size();
    for (const auto& [key, value] : entries) {
        align(8);
        str(key);
        b += std::string("\1b\0", 3);
        u32(value ? 1 : 0);
    }
    const std::uint32_t length = static_cast<std::uint32_t>(b.size() - start);
    for (int i = 0; i < 4; ++i) b[length_at + static_cast<std::size_t>(i)] = static_cast<char>(length >> (8 * i));
    u32(0);  // no invalidated properties
    return b;
}

TEST(SessionBus, AMethodCallDecodesToItsFieldsAndNeedsAllItsBytes) {
    const std::string m = encode_method_call(7, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties",
                                             "Get", {"org.a11y.Status", "IsEnabled"});
    BusMessage out;
    ASSERT_EQ(decode_message(m, out), static_cast<long>(m.size()));
    EXPECT_EQ(out.type, BusMessage::MethodCall);
    EXPECT_EQ(out.serial, 7u);
    EXPECT_EQ(out.path, "/org/a11y/bus");
    EXPECT_EQ(out.member, "Get");
    EXPECT_EQ(out.signature, "ss");
    BusReader r(out.body);
    EXPECT_EQ(r.string(), "org.a11y.Status");
    EXPECT_EQ(r.string(), "IsEnabled");
    for (std::size_t cut : {std::size_t{0}, std::size_t{15}, m.size() - 1}) EXPECT_EQ(decode_message(m.substr(0, cut), out), 0);
    // Two messages in a row: the first is taken alone.
    EXPECT_EQ(decode_message(m + m, out), static_cast<long>(m.size()));
    const std::string reply = encode_reply(3, 7, ":1.5");
    ASSERT_EQ(decode_message(reply, out), static_cast<long>(reply.size()));
    EXPECT_EQ(out.type, BusMessage::MethodReturn);
    EXPECT_EQ(out.reply_serial, 7u);
}

TEST(SessionBus, BrokenMessagesAreRefused) {
    std::string m = encode_method_call(1, "a.b", "/", "a.b", "M", {"x"});
    BusMessage out;
    std::string big_endian = m;
    big_endian[0] = 'B';
    EXPECT_EQ(decode_message(big_endian, out), -1);
    std::string huge = m;
    huge[7] = '\x7f';  // a body of about 2 GB
    EXPECT_EQ(decode_message(huge, out), -1);
    std::string bad_field = m;
    bad_field[17] = 1;
    bad_field[18] = 'a';  // a header field of an array type
    EXPECT_EQ(decode_message(bad_field, out), -1);
    // A string whose length runs past the body fails to read, and the reader stays failed.
    const std::string short_string("\xff\0\0\0abc", 7);
    BusReader r(short_string);
    EXPECT_FALSE(r.string());
    EXPECT_FALSE(r.uint32());
}

TEST(SessionBus, IsEnabledIsReadFromTheStatusChange) {
    struct Case {
        const char* what;
        std::string body;
        std::optional<bool> expected;
    } cases[] = {
        {"on", properties_changed("org.a11y.Status", {{"IsEnabled", true}}), true},
        {"after another property", properties_changed("org.a11y.Status", {{"ScreenReaderEnabled", true}, {"IsEnabled", false}}), false},
        {"not carried", properties_changed("org.a11y.Status", {{"ScreenReaderEnabled", true}}), std::nullopt},
        {"another interface", properties_changed("org.other", {{"IsEnabled", true}}), std::nullopt},
        {"cut short", properties_changed("org.a11y.Status", {{"IsEnabled", true}}).substr(0, 30), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(is_enabled_in_properties_changed(c.body), c.expected) << c.what;
}

TEST(SessionBus, NoAddressOrNoServerIsAnErrorNotAWait) {
    std::string error;
    EXPECT_EQ(SessionBus::connect(nullptr, error), nullptr);
    EXPECT_EQ(SessionBus::connect("unix:path=/nonexistent/bus", error), nullptr);
    EXPECT_EQ(SessionBus::connect("tcp:host=localhost,port=1;unix:abstract=", error), nullptr);
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace vesk

#endif  // _WIN32
