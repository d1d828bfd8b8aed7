// The session-bus client's messages: what it encodes decodes to the same fields, a
// message cut short waits for more, a broken stream is refused, a message of either
// byte order is read and one whose header cannot be read is skipped, and the
// accessibility status change is read out of a PropertiesChanged body, or not at
// all. The connection against a peer in the test itself: a full listen queue, a
// flood, a peer that stops reading; and the accessibility bus that stops answering
// after the check found it. (The session bus is POSIX's: not built into the Windows
// program.)
#ifndef _WIN32
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "platform/accessibility_watch.h"
#include "platform/headless/headless_backend.h"
#include "platform/posix/wait_sources.h"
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

// A message as any client may write it, in either byte order: header fields path,
// interface, member, sender and signature "s..." with string arguments.
std::string message(bool big, std::uint8_t type, std::uint32_t serial, const std::string& path,
                    const std::string& interface, const std::string& member, const std::string& sender,
                    const std::vector<std::string>& args, std::uint8_t flags = 0) {
    auto put = [big](std::string& b, std::uint32_t v) {
        while (b.size() % 4) b.push_back('\0');
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * (big ? 3 - i : i))));
    };
    auto str = [&put](std::string& b, const std::string& v) {
        put(b, static_cast<std::uint32_t>(v.size()));
        b += v;
        b.push_back('\0');
    };
    std::string body;
    for (const std::string& a : args) str(body, a);
    std::string h;
    h.push_back(big ? 'B' : 'l');
    h.push_back(static_cast<char>(type));
    h.push_back(static_cast<char>(flags));
    h.push_back(1);
    put(h, static_cast<std::uint32_t>(body.size()));
    put(h, serial);
    put(h, 0);
    auto field = [&](std::uint8_t code, char t, const std::string& v) {
        while (h.size() % 8) h.push_back('\0');
        h.push_back(static_cast<char>(code));
        h.push_back(1);
        h.push_back(t);
        h.push_back('\0');
        if (t == 'g') {
            h.push_back(static_cast<char>(v.size()));
            h += v;
            h.push_back('\0');
        } else {
            str(h, v);
        }
    };
    field(1, 'o', path);
    field(2, 's', interface);
    field(3, 's', member);
    if (!sender.empty()) field(7, 's', sender);
    if (!args.empty()) field(8, 'g', std::string(args.size(), 's'));
    const std::uint32_t fields = static_cast<std::uint32_t>(h.size() - 16);
    std::string len;
    put(len, fields);
    h.replace(12, 4, len);
    while (h.size() % 8) h.push_back('\0');
    return h + body;
}

TEST(SessionBus, BothByteOrdersDecodeAndAnUnreadableHeaderIsSkipped) {
    for (bool big : {false, true}) {
        const std::string m = message(big, BusMessage::Signal, 0x01020304, "/org/a11y/bus", "org.x.Y", "Changed",
                                      ":1.9", {"first", "second"});
        BusMessage out;
        ASSERT_EQ(decode_message(m, out), static_cast<long>(m.size())) << big;
        EXPECT_EQ(out.type, BusMessage::Signal);
        EXPECT_EQ(out.serial, 0x01020304u);
        EXPECT_EQ(out.big_endian, big);
        EXPECT_EQ(out.path, "/org/a11y/bus");
        EXPECT_EQ(out.member, "Changed");
        EXPECT_EQ(out.sender, ":1.9");
        EXPECT_EQ(out.signature, "ss");
        BusReader r(out.body, 0, out.big_endian);
        EXPECT_EQ(r.string(), "first");
        EXPECT_EQ(r.string(), "second");
        // A header field of a type no field has (an array): the message is used up unread,
        // and the one after it is read.
        std::string odd = m;
        odd[17] = 1;
        odd[18] = 'a';
        const std::string next = message(big, BusMessage::Signal, 5, "/", "a.b", "M", "", {});
        const std::string both = odd + next;
        ASSERT_EQ(decode_message(both, out), static_cast<long>(odd.size()));
        EXPECT_EQ(out.type, BusMessage::Invalid);
        ASSERT_EQ(decode_message(std::string_view(both).substr(odd.size()), out), static_cast<long>(next.size()));
        EXPECT_EQ(out.serial, 5u);
        // A type past the four there are: skipped too.
        std::string unknown_type = next;
        unknown_type[1] = 9;
        EXPECT_EQ(decode_message(unknown_type, out), static_cast<long>(next.size()));
        EXPECT_EQ(out.type, BusMessage::Invalid);
    }
    const std::string properties = properties_changed("org.a11y.Status", {{"IsEnabled", true}});
    EXPECT_EQ(is_enabled_in_properties_changed(properties), true);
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
    std::string no_order = m;
    no_order[0] = 'X';
    EXPECT_EQ(decode_message(no_order, out), -1);
    std::string version = m;
    version[3] = 2;
    EXPECT_EQ(decode_message(version, out), -1);
    std::string huge = m;
    huge[7] = '\x7f';  // a body of about 2 GB
    EXPECT_EQ(decode_message(huge, out), -1);
    std::string long_one = m;
    long_one[6] = '\x20';  // 2 MB: a sound length, longer than this client reads
    EXPECT_EQ(message_length(long_one), static_cast<long>(m.size() + 0x200000));
    EXPECT_EQ(decode_message(long_one, out), -1);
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

// Only the bus daemon says who owns the accessibility bus, and only that owner's
// PropertiesChanged turns the program's support on.
TEST(SessionBus, OnlyTheAccessibilityBusOwnerCanTurnItOn) {
    auto signal = [](std::string sender, std::string member, std::string body, std::string signature) {
        BusMessage m;
        m.type = BusMessage::Signal;
        m.sender = std::move(sender);
        const bool names = member == "NameOwnerChanged";
        m.member = std::move(member);
        m.interface = names ? "org.freedesktop.DBus" : "org.freedesktop.DBus.Properties";
        m.path = names ? "/org/freedesktop/DBus" : "/org/a11y/bus";
        m.body = std::move(body);
        m.signature = std::move(signature);
        return m;
    };
    auto owner_changed = [&signal](std::string sender, std::string owner) {
        std::string b;
        for (const std::string& s : {std::string("org.a11y.Bus"), std::string(), owner}) {
            while (b.size() % 4) b.push_back('\0');
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(s.size() >> (8 * i)));
            b += s;
            b.push_back('\0');
        }
        return signal(std::move(sender), "NameOwnerChanged", b, "sss");
    };
    const std::string on = properties_changed("org.a11y.Status", {{"IsEnabled", true}});
    int loads = 0;
    AccessibilityWatch watch(nullptr, nullptr, [&loads] { ++loads; });
    watch.handle(signal(":1.66", "PropertiesChanged", on, "sa{sv}as"));
    EXPECT_FALSE(watch.enabled()) << "no owner known yet";
    watch.handle(owner_changed(":1.66", ":1.66"));
    watch.handle(signal(":1.66", "PropertiesChanged", on, "sa{sv}as"));
    EXPECT_FALSE(watch.enabled()) << "an owner named by another client";
    watch.handle(owner_changed("org.freedesktop.DBus", ":1.5"));
    watch.handle(signal(":1.66", "PropertiesChanged", on, "sa{sv}as"));
    EXPECT_FALSE(watch.enabled()) << "a client that is not the owner";
    watch.handle(signal(":1.5", "PropertiesChanged", on, "sa{sv}as"));
    EXPECT_TRUE(watch.enabled());
    EXPECT_EQ(loads, 0) << "the module waits until the accessibility bus itself answers";
}

TEST(SessionBus, NoAddressOrNoServerIsAnErrorNotAWait) {
    std::string error;
    EXPECT_EQ(SessionBus::connect(nullptr, error), nullptr);
    EXPECT_EQ(SessionBus::connect("unix:path=/nonexistent/bus", error), nullptr);
    EXPECT_EQ(SessionBus::connect("tcp:host=localhost,port=1;unix:abstract=", error), nullptr);
    EXPECT_FALSE(error.empty());
}

long now_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000L + t.tv_nsec / 1000000L;
}

// A listening socket in a folder of its own, standing in for the bus daemon.
struct FakeBus {
    std::string dir, path;
    int listener = -1;
    explicit FakeBus(int backlog = 16) {
        char tmpl[] = "/tmp/vesk-bus-XXXXXX";
        dir = mkdtemp(tmpl);
        path = dir + "/bus";
        listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un sa{};
        sa.sun_family = AF_UNIX;
        std::strcpy(sa.sun_path, path.c_str());
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
        EXPECT_EQ(::listen(listener, backlog), 0);
    }
    ~FakeBus() {
        ::close(listener);
        ::unlink(path.c_str());
        ::rmdir(dir.c_str());
    }
    std::string address() const { return "unix:path=" + path; }
    int connect_client() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un sa{};
        sa.sun_family = AF_UNIX;
        std::strcpy(sa.sun_path, path.c_str());
        if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }
};

// One turn of the program's wait for the bus alone; returns how long it took.
long turn(SessionBus& bus, int limit_ms = 100) {
    const long t0 = now_ms();
    std::vector<WaitFd> fds;
    int timeout = limit_ms;
    bus.prepare(fds, timeout);
    std::vector<pollfd> p;
    for (const WaitFd& f : fds) p.push_back({f.fd, f.events, 0});
    ::poll(p.data(), p.size(), timeout < 0 || timeout > limit_ms ? limit_ms : timeout);
    for (std::size_t i = 0; i < fds.size(); ++i) fds[i].revents = p[i].revents;
    bus.dispatch(fds);
    return now_ms() - t0;
}

// Accepts the client, reads its AUTH line and accepts it.
int accept_and_authenticate(FakeBus& fake, SessionBus& bus) {
    int peer = -1;
    for (int i = 0; i < 50 && peer < 0; ++i) {
        turn(bus, 10);
        peer = ::accept4(fake.listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    EXPECT_GE(peer, 0);
    std::string got;
    char buf[512];
    for (int i = 0; i < 50 && got.find("\r\n") == std::string::npos; ++i) {
        turn(bus, 10);
        const ssize_t n = ::recv(peer, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    EXPECT_NE(got.find("AUTH EXTERNAL"), std::string::npos);
    const char ok[] = "OK 0123456789abcdef0123456789abcdef\r\n";
    EXPECT_EQ(::send(peer, ok, sizeof ok - 1, MSG_NOSIGNAL), static_cast<ssize_t>(sizeof ok - 1));
    return peer;
}

TEST(SessionBus, AFullListenQueueIsRetriedFromTheWaitNotWaitedOn) {
    FakeBus fake(0);
    std::vector<int> queued;
    for (int i = 0; i < 8; ++i)
        if (int fd = fake.connect_client(); fd >= 0) queued.push_back(fd);
    std::string error;
    const long t0 = now_ms();
    std::unique_ptr<SessionBus> bus = SessionBus::connect(fake.address().c_str(), error, 300);
    EXPECT_LT(now_ms() - t0, 50);
    ASSERT_NE(bus, nullptr) << error;
    EXPECT_TRUE(bus->connected());
    EXPECT_FALSE(bus->running());
    long longest = 0;
    while (bus->connected() && now_ms() - t0 < 2000) longest = std::max(longest, turn(*bus));
    EXPECT_FALSE(bus->connected()) << "given up after its limit";
    EXPECT_LT(now_ms() - t0, 1000);
    EXPECT_LE(longest, 110);
    // Once the daemon takes connections again, a new client gets through.
    for (int fd : queued) ::close(fd);
    int drained;
    while ((drained = ::accept4(fake.listener, nullptr, nullptr, SOCK_NONBLOCK)) >= 0) ::close(drained);
    bus = SessionBus::connect(fake.address().c_str(), error, 300);
    ASSERT_NE(bus, nullptr);
    const int peer = accept_and_authenticate(fake, *bus);
    for (int i = 0; i < 20 && !bus->running(); ++i) turn(*bus, 10);
    EXPECT_TRUE(bus->running());
    ::close(peer);
}

TEST(SessionBus, AFloodIsHandledABoundedAmountPerWakeUpInOrder) {
    FakeBus fake;
    std::string error;
    std::unique_ptr<SessionBus> bus = SessionBus::connect(fake.address().c_str(), error);
    ASSERT_NE(bus, nullptr);
    std::vector<std::uint32_t> serials;
    bus->on_message = [&serials](const BusMessage& m) { serials.push_back(m.serial); };
    const int peer = accept_and_authenticate(fake, *bus);
    // 20,000 signals of both byte orders, and a method call that wants no reply.
    std::string flood;
    constexpr std::uint32_t kCount = 20000;
    for (std::uint32_t i = 1; i <= kCount; ++i)
        flood += message(i % 2 == 0, BusMessage::Signal, i, "/p", "a.b", "S", ":1.2", {"x"});
    flood += message(true, BusMessage::MethodCall, kCount + 1, "/", "a.b", "Quiet", ":1.2", {}, 1);
    std::size_t sent = 0;
    std::size_t most = 0;
    long longest = 0;
    const long t0 = now_ms();
    while (serials.size() < kCount && now_ms() - t0 < 10000) {
        if (sent < flood.size()) {
            const ssize_t n = ::send(peer, flood.data() + sent, flood.size() - sent, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) sent += static_cast<std::size_t>(n);
        }
        const std::size_t before = serials.size();
        longest = std::max(longest, turn(*bus, 20));
        most = std::max(most, serials.size() - before);
    }
    ASSERT_EQ(serials.size(), kCount);
    for (std::uint32_t i = 0; i < kCount; ++i) ASSERT_EQ(serials[i], i + 1);
    EXPECT_LE(most, static_cast<std::size_t>(SessionBus::kMessagesPerWake));
    EXPECT_LT(longest, 50);
    EXPECT_TRUE(bus->running());
    ::close(peer);
}

TEST(SessionBus, APeerThatStopsReadingNeverHoldsTheCallerAndIsLeftPastTheBound) {
    FakeBus fake;
    std::string error;
    std::unique_ptr<SessionBus> bus = SessionBus::connect(fake.address().c_str(), error);
    ASSERT_NE(bus, nullptr);
    bool lost = false;
    bus->on_disconnect = [&lost] { lost = true; };
    const int peer = accept_and_authenticate(fake, *bus);
    for (int i = 0; i < 20 && !bus->running(); ++i) turn(*bus, 10);
    ASSERT_TRUE(bus->running());
    const std::vector<std::string> big_arg{std::string(4000, 'q')};
    long longest = 0;
    bool queued_some = false;
    for (int i = 0; i < 2000 && bus->connected(); ++i) {
        const long t0 = now_ms();
        bus->call("a.b", "/", "a.b", "M", big_arg);
        longest = std::max(longest, now_ms() - t0);
        queued_some = queued_some || bus->queued() > 0;
    }
    EXPECT_TRUE(queued_some);
    EXPECT_LT(longest, 20);
    EXPECT_FALSE(bus->connected());
    EXPECT_TRUE(lost);
    ::close(peer);
}

// A method return from the bus, little-endian: no body, the REPLY_SERIAL field only.
std::string method_return(std::uint32_t serial, std::uint32_t reply_serial) {
    std::string h{'l', static_cast<char>(BusMessage::MethodReturn), 0, 1};
    auto put = [&h](std::uint32_t v) {
        while (h.size() % 4) h.push_back('\0');
        for (int i = 0; i < 4; ++i) h.push_back(static_cast<char>(v >> (8 * i)));
    };
    put(0);
    put(serial);
    put(8);  // the fields' length: one field of 8 bytes
    h += std::string("\5\1u\0", 4);
    put(reply_serial);
    return h;
}

// A backend whose wait serves only the sources given to it, turned by the test.
class SourcesBackend final : public HeadlessBackend {
public:
    void add_wait_source(WaitSource* s) override { sources.add(s); }
    void remove_wait_source(WaitSource* s) override { sources.remove(s); }
    void turn(int limit_ms) { sources.poll(nullptr, 0, limit_ms); }
    WaitSources sources;
};

// Once the accessibility bus answered and the module was loaded, the connection that
// found it keeps asking: a bus that stops answering is noticed by a key event's
// confirmation within its bound, and after that costs key events no wait at all; a
// late answer makes it answer again, and a confirmation answered in time holds.
TEST(AccessibilityWatch, ABusThatStopsAnsweringCostsABoundedWaitOnceAndIsHeardAgain) {
    FakeBus fake;
    setenv("AT_SPI_BUS_ADDRESS", fake.address().c_str(), 1);
    SourcesBackend backend;
    int loads = 0;
    AccessibilityWatch watch(&backend, nullptr, [&loads] { ++loads; });
    backend.add_wait_source(&watch);  // a watch without a session bus does not add itself
    auto owner_signal = [](std::string member, std::string body, std::string signature) {
        BusMessage m;
        m.type = BusMessage::Signal;
        const bool names = member == "NameOwnerChanged";
        m.sender = names ? "org.freedesktop.DBus" : ":1.5";
        m.member = std::move(member);
        m.interface = names ? "org.freedesktop.DBus" : "org.freedesktop.DBus.Properties";
        m.path = names ? "/org/freedesktop/DBus" : "/org/a11y/bus";
        m.body = std::move(body);
        m.signature = std::move(signature);
        return m;
    };
    std::string names;
    for (const std::string& v : {std::string("org.a11y.Bus"), std::string(), std::string(":1.5")}) {
        while (names.size() % 4) names.push_back('\0');
        for (int i = 0; i < 4; ++i) names.push_back(static_cast<char>(v.size() >> (8 * i)));
        names += v;
        names.push_back('\0');
    }
    watch.handle(owner_signal("NameOwnerChanged", names, "sss"));
    watch.handle(owner_signal("PropertiesChanged", properties_changed("org.a11y.Status", {{"IsEnabled", true}}),
                              "sa{sv}as"));
    ASSERT_TRUE(watch.enabled());

    // The check: accepted, authenticated, its Hello (serial 1) answered.
    int peer = -1;
    for (int i = 0; i < 50 && peer < 0; ++i) {
        backend.turn(10);
        peer = ::accept4(fake.listener, nullptr, nullptr, SOCK_CLOEXEC);
    }
    ASSERT_GE(peer, 0);
    std::string got;
    char buf[4096];
    for (int i = 0; i < 50 && got.find("BEGIN\r\n") == std::string::npos; ++i) {
        backend.turn(10);
        const ssize_t n = ::recv(peer, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) got.append(buf, static_cast<std::size_t>(n));
        if (got.find("AUTH") != std::string::npos && got.find("OK ") == std::string::npos) {
            const char ok[] = "OK 0123456789abcdef0123456789abcdef\r\n";
            ::send(peer, ok, sizeof ok - 1, MSG_NOSIGNAL);
            got += "OK ";
        }
    }
    const std::string hello = method_return(1, 1);
    ::send(peer, hello.data(), hello.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 50 && loads == 0; ++i) backend.turn(10);
    ASSERT_EQ(loads, 1);
    AccessBusState* state = watch.bus_state();
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->answering());

    // The bus stops: the first confirmation waits its bound, later ones not at all.
    long t0 = now_ms();
    EXPECT_FALSE(state->confirm_answering());
    const long first = now_ms() - t0;
    EXPECT_GE(first, AccessibilityWatch::kConfirmLimitMs - 5);
    EXPECT_LT(first, AccessibilityWatch::kConfirmLimitMs + 100);
    EXPECT_FALSE(state->answering());
    t0 = now_ms();
    for (int i = 0; i < 100; ++i) EXPECT_FALSE(state->confirm_answering());
    EXPECT_LT(now_ms() - t0, 20);

    // It continues: the answer to the unanswered ping (serial 2) comes late.
    const std::string late = method_return(2, 2);
    ::send(peer, late.data(), late.size(), MSG_NOSIGNAL);
    for (int i = 0; i < 50 && !state->answering(); ++i) backend.turn(10);
    EXPECT_TRUE(state->answering());
    // The next confirmation's ping (serial 3) is answered in time.
    const std::string in_time = method_return(3, 3);
    ::send(peer, in_time.data(), in_time.size(), MSG_NOSIGNAL);
    EXPECT_TRUE(state->confirm_answering());
    backend.remove_wait_source(&watch);
    ::close(peer);
    unsetenv("AT_SPI_BUS_ADDRESS");
}

}  // namespace
}  // namespace vesk

#endif  // _WIN32
