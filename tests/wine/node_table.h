// The table of expected nodes that every screen-reader client reads on its standard
// input (tests/e2e/main_window_nodes.tsv): role, name, the states a node has and the
// states it has not, tab-separated, the states comma-separated; "#" starts a comment.
#pragma once

#include <cstdio>
#include <set>
#include <string>
#include <vector>

struct ExpectedNode {
    std::string role, name;
    std::set<std::string> must, must_not;
};

inline std::set<std::string> split_states(const std::string& s) {
    std::set<std::string> out;
    std::size_t i = 0;
    while (i < s.size()) {
        std::size_t j = s.find(',', i);
        if (j == std::string::npos) j = s.size();
        if (j > i) out.insert(s.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

inline std::vector<ExpectedNode> read_node_table() {
    std::string all;
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, stdin)) > 0;) all.append(buf, n);
    std::vector<ExpectedNode> out;
    std::size_t i = 0;
    while (i < all.size()) {
        std::size_t j = all.find('\n', i);
        if (j == std::string::npos) j = all.size();
        std::string line = all.substr(i, j - i);
        i = j + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        std::size_t a = 0;
        for (;;) {
            const std::size_t b = line.find('\t', a);
            f.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
            if (b == std::string::npos) break;
            a = b + 1;
        }
        f.resize(4);
        out.push_back({f[0], f[1], split_states(f[2]), split_states(f[3])});
    }
    return out;
}
