// Errors that travel up as values: a Result holds either a value or a LoadError
// naming the place (file, line, column) and what went wrong.
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vesk {

struct LoadError {
    std::string file;  // "Unit1.form"
    int line = 0;      // 1-based; 0 when the error has no place in a file
    int column = 0;
    std::string message;
    // The kind of failure as the application's error box names it: "EReadError"
    // for a malformed or unknown setting, "EResNotFound" for a missing description.
    std::string kind = "EReadError";

    // "Unit3.form:27:5: TListBox 'ListBox1' has no property 'ItemHieght'"
    std::string to_string() const {
        if (line <= 0) return file.empty() ? message : file + ": " + message;
        return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    }
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_v(std::move(value)) {}
    Result(LoadError e) : m_v(std::move(e)) {}
    bool ok() const { return m_v.index() == 0; }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<0>(m_v); }
    const T& value() const { return std::get<0>(m_v); }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    const LoadError& error() const { return std::get<1>(m_v); }

private:
    std::variant<T, LoadError> m_v;
};

struct Ok {};
using Status = Result<Ok>;
inline Status ok_status() { return Ok{}; }

}  // namespace vesk
