/*
 * Routes copy and paste through one process-wide backend, falling back to a string kept in the
 * process. Getter and setter are tested separately, so each direction falls back by itself.
 */
#include "engine/input/Clipboard.h"

namespace engine {

namespace {

struct Backend {
    std::string inProcess;
    Clipboard::Getter getter;
    Clipboard::Setter setter;
};

Backend& TheBackend() {
    static Backend backend;
    return backend;
}

} // namespace

std::string Clipboard::GetText() {
    Backend& backend = TheBackend();
    return backend.getter ? backend.getter() : backend.inProcess;
}

void Clipboard::SetText(std::string_view utf8) {
    Backend& backend = TheBackend();
    if (backend.setter)
        backend.setter(std::string(utf8));
    else
        backend.inProcess = std::string(utf8);
}

// The in-process text is left as it was and shows again once the getter is empty.
void Clipboard::SetBackend(Getter getter, Setter setter) {
    TheBackend().getter = std::move(getter);
    TheBackend().setter = std::move(setter);
}

} // namespace engine
