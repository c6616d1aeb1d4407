// Object lists written to and read from an object stream.
#include "kurvomat/storage/list_store.h"

#include "kurvomat/storage/base_stream.h"

namespace kurvomat {

bool AnyNode(const ListNode&) { return true; }

void StoreList(ObjList& list, BaseStream& stream) {
  list.First();
  const std::uint32_t n = list.Count();
  for (std::uint32_t i = 0; i < n; ++i) {
    stream.Put(list.Current());
    list.Next();
  }
  stream.Put(nullptr);
}

void LoadList(ObjList& list, BaseStream& stream, NodeFilter accept) {
  list.Done();
  for (;;) {
    std::unique_ptr<Object> object = stream.Get();
    if (object == nullptr) return;
    ListNode* node = object->AsListNode();
    if (node == nullptr || !accept(*node)) return;
    // Until here object owns the node, so both returns above destroy what was refused. It must let
    // go before the list's pointer takes over, or the node would be deleted twice.
    object.release();
    list.Append(std::unique_ptr<ListNode>(node));
  }
}

}  // namespace kurvomat
