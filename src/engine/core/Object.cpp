/*
 * Gives each object the life token that Ref watches.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object(std::string name) : name_(std::move(name)), life_(std::make_shared<const char>('\0')) {}

Object::~Object() = default;

} // namespace engine
