#include "platform/scene/Object.h"

namespace sl {
namespace {
int NextInstanceId() {
  // Negative like the ids of runtime-created objects in most engines; never 0.
  static int next = -1000;
  return next -= 2;
}
}  // namespace

Object::Object() : instanceId_(NextInstanceId()), token_(std::make_shared<Object*>(this)) {}

Object::~Object() { *token_ = nullptr; }

}  // namespace sl
