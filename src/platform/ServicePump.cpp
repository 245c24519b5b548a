/*
 * Runs the queue's due calls each frame, or nothing without a queue.
 */
#include "platform/ServicePump.h"

#include "platform/MainThreadQueue.h"

namespace platform {

void ServicePump::Update() {
  if (queue) queue->RunDue();
}

}  // namespace platform
