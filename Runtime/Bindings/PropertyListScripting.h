#pragma once

// Property-list values (notification user info) as the scripts' collections
// and back: a dictionary is a Hashtable with string keys, an array an
// ArrayList, data an ArrayList of bytes, a date a System.DateTime (ticks
// from 0001-01-01, kind unspecified), and numbers the boxed value of their
// type code: bool, int, long, float, double.

#include <mono/metadata/object.h>

#include "Platform/Foundation/PropertyList.h"

// A new Hashtable holding the converted entries.
MonoObject* PropertyListDictionaryToScripting(const PropertyListValue::Dictionary& dictionary);

// False for a value of a kind the property list cannot hold, or a dictionary
// key that is not a string; a null value, and the null entries of a
// collection, are left out. An IList whose first element is a byte is data
// and holds only bytes; a DateTime is taken in universal time.
bool ScriptingToPropertyList(MonoObject* object, PropertyListValue& result, bool& isNull);
bool ScriptingDictionaryToPropertyList(MonoObject* object, PropertyListValue::Dictionary& result);
