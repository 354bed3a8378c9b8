/*
 * Gives callers read-only views of the built-in functions and modifiers.
 */
#pragma once

#include "documents/template/info_provider.h"

#include <span>

std::span<const TTemplateFunction> BuiltInFunctions();
std::span<const TVariableModifier> BuiltInModifiers();
