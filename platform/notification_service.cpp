/*
 * Keeps one process-wide service, null at first; a raw pointer from the getter is good only until
 * the service is replaced.
 */
#include "platform/notification_service.h"

namespace platform {

namespace {

std::shared_ptr<NotificationService>& Current() {
    static std::shared_ptr<NotificationService> current;
    return current;
}

}  // namespace

NotificationService* CurrentNotificationService() { return Current().get(); }

void SetNotificationService(std::shared_ptr<NotificationService> service) { Current() = std::move(service); }

}  // namespace platform
