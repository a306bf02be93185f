/*
 * Keeps the process-wide placeholder count and the one object that signals `ready`.
 */
#include "ui/base/PicturePlaceholders.hpp"

#include <QCoreApplication>
#include <QPointer>

namespace vz {

namespace {

// A plain counter, as every caller is on the main thread.
std::uint64_t placeholders = 0;

}  // namespace

PicturePlaceholders& PicturePlaceholders::shared() {
    // Cleared when the application destroys its child, so a later call makes a new one.
    static QPointer<PicturePlaceholders> made;
    if (!made) {
        made = new PicturePlaceholders(QCoreApplication::instance());
    }
    return *made;
}

void PicturePlaceholders::drawn() {
    ++placeholders;
}

std::uint64_t PicturePlaceholders::count() {
    return placeholders;
}

void PicturePlaceholders::pictureReady() {
    Q_EMIT shared().ready();
}

}  // namespace vz
