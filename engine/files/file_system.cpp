/*
 * Holds the process-wide file system in one service slot, whose factory makes the default disk
 * file system.
 */
#include "engine/files/file_system.h"

#include "engine/files/disk_file_system.h"
#include "engine/system/application.h"
#include "engine/system/service_slot.h"

namespace engine {

namespace {
ServiceSlot<FileSystem>& FilesSlot() {
    // Being local to the function, the slot is built on first use, whatever the order of static
    // initialisation.
    static ServiceSlot<FileSystem> slot([] { return std::make_shared<DiskFileSystem>(App().DataFolder()); });
    return slot;
}
}  // namespace

FileSystem& Files() { return FilesSlot().Get(); }
void SetFiles(std::shared_ptr<FileSystem> files) { FilesSlot().Set(std::move(files)); }

}  // namespace engine
