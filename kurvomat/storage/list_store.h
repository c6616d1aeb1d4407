// Object lists written to and read from an object stream.
#pragma once

#include "kurvomat/spectra/obj_list.h"

namespace kurvomat {

class BaseStream;

// Which loaded nodes a list takes; the first refused node is destroyed and ends the list.
using NodeFilter = bool (*)(const ListNode& node);
bool AnyNode(const ListNode& node);

// Each node with Put (its type index and payload), then a 16-bit zero. Afterwards the list
// has no current node.
void StoreList(ObjList& list, BaseStream& stream);
// Empties the list (each node's Done runs), then appends objects from Get until null: the end
// marker, an index that is not registered, or a stream in error. The nodes read so far stay;
// the last one read is current. An object that is no list node, or that the filter refuses,
// is destroyed and ends the list as well, so a damaged file cannot put an object of the wrong
// kind into a list.
void LoadList(ObjList& list, BaseStream& stream, NodeFilter accept = AnyNode);

}  // namespace kurvomat
