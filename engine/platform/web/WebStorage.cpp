// The IndexedDB-backed folder, through emscripten's IDBFS.
#include "engine/platform/web/WebStorage.h"

#include <emscripten.h>

namespace engine {
namespace {

// Built on first use, so the slot exists whenever it is asked for. It holds one callback, passed
// from mount to engine_web_storage_ready.
std::function<void()>& readyCallback() {
    static std::function<void()> ready;
    return ready;
}

// FS.syncfs may not run twice at once: a write asked for while one runs is made after it.
EM_JS(void, webStorageMount, (const char* folderText), {
    var folder = UTF8ToString(folderText);
    var storage = {folder : folder, busy : false, again : false};
    Module.qorvashStorage = storage;
    try {
        // Throws when the folder already exists; the empty catch lets the mount go on with it.
        FS.mkdir(folder);
    } catch (error) {
    }
    FS.mount(IDBFS, {}, folder);
    storage.write = function() {
        if (storage.busy) {
            // Requests during a write share this one flag: three persist() calls while one runs
            // lead to a single further write, which takes in the changes of all three.
            storage.again = true;
            return;
        }
        storage.busy = true;
        FS.syncfs(false, function(error) {
            if (error) console.error("storage: cannot write " + folder + " to IndexedDB: " + error);
            // Cleared before the repeat below, or write() would find the storage busy and only
            // raise `again` once more.
            storage.busy = false;
            if (storage.again) {
                storage.again = false;
                storage.write();
            }
        });
    };
    FS.syncfs(true, function(error) {
        if (error) console.error("storage: cannot read " + folder + " from IndexedDB: " + error);
        _engine_web_storage_ready();
    });
});

EM_JS(void, webStoragePersist, (), {
    if (Module.qorvashStorage) Module.qorvashStorage.write();
});

EM_JS(int, webStorageBusy, (), {
    var storage = Module.qorvashStorage;
    return storage && (storage.busy || storage.again) ? 1 : 0;
});

} // namespace

void WebStorage::mount(const std::string& folder, std::function<void()> ready) {
    // Stored before the mount starts, since the mount's completion looks for it there.
    readyCallback() = std::move(ready);
    webStorageMount(folder.c_str());
}

void WebStorage::persist() {
    webStoragePersist();
}

bool WebStorage::persisting() {
    return webStorageBusy() != 0;
}

} // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void engine_web_storage_ready() {
    // Moved out of the slot before the call, so what the callback captured is released when this
    // function returns.
    auto ready = std::move(engine::readyCallback());
    if (ready) ready();
}
