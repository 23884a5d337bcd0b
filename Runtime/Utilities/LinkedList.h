#pragma once

// Intrusive doubly linked lists. Objects embed a ListNode that points back at
// them; a List is a sentinel node that is linked to itself when empty. Lists
// never own, allocate or free their members.

#include <utility>

template <class T> class List;
template <class T> class SafeListIteration;

class ListElement
{
public:
    ListElement() = default;
    ~ListElement() { RemoveFromList(); }
    // Copying an element must not copy its membership.
    ListElement(const ListElement&) : ListElement() {}
    ListElement& operator=(const ListElement&) { return *this; }

    bool IsInList() const { return m_Prev != nullptr; }
    // Takes the element out of its list; nothing when it is in none.
    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = nullptr;
        m_Next = nullptr;
    }
    // Links this element just before position, leaving any list it was in.
    void InsertInList(ListElement* position)
    {
        if (this == position)
            return;
        RemoveFromList();
        m_Prev = position->m_Prev;
        m_Next = position;
        m_Prev->m_Next = this;
        position->m_Prev = this;
    }

    ListElement* GetPrev() const { return m_Prev; }
    ListElement* GetNext() const { return m_Next; }

private:
    template <class T> friend class List;
    ListElement* m_Prev = nullptr;
    ListElement* m_Next = nullptr;
};

template <class T>
class ListNode : public ListElement
{
public:
    explicit ListNode(T* data = nullptr) : m_Data(data) {}

    void Unlink() { RemoveFromList(); }
    // Links this node before position (unlinking it first); nothing when both are the same.
    void InsertBefore(ListNode& position) { InsertInList(&position); }

    T* GetData() const { return m_Data; }
    void SetData(T* data) { m_Data = data; }
    T& operator*() const { return *m_Data; }
    T* operator->() const { return m_Data; }

    ListNode* GetPrev() const { return static_cast<ListNode*>(ListElement::GetPrev()); }
    ListNode* GetNext() const { return static_cast<ListNode*>(ListElement::GetNext()); }

private:
    T* m_Data;
};

template <class T>
class ListIterator
{
public:
    explicit ListIterator(ListNode<T>* node = nullptr) : m_Node(node) {}
    ListNode<T>& operator*() const { return *m_Node; }
    ListNode<T>* operator->() const { return m_Node; }
    ListIterator& operator++() { m_Node = m_Node->GetNext(); return *this; }
    ListIterator& operator--() { m_Node = m_Node->GetPrev(); return *this; }
    bool operator==(const ListIterator& other) const { return m_Node == other.m_Node; }
    bool operator!=(const ListIterator& other) const { return m_Node != other.m_Node; }
    ListNode<T>* GetNode() const { return m_Node; }

private:
    ListNode<T>* m_Node;
};

template <class T>
class List
{
public:
    typedef ListIterator<T> iterator;

    List() { m_Root.m_Prev = m_Root.m_Next = &m_Root; }
    ~List() { clear(); }
    List(const List&) = delete;
    List& operator=(const List&) = delete;

    bool empty() const { return m_Root.m_Next == &m_Root; }
    // Counted by walking the list.
    int size() const
    {
        int count = 0;
        for (const ListElement* e = m_Root.m_Next; e != &m_Root; e = e->m_Next)
            ++count;
        return count;
    }

    iterator begin() { return iterator(static_cast<ListNode<T>*>(m_Root.m_Next)); }
    iterator end() { return iterator(RootNode()); }
    ListNode<T>& front() { return *static_cast<ListNode<T>*>(m_Root.m_Next); }
    ListNode<T>& back() { return *static_cast<ListNode<T>*>(m_Root.m_Prev); }

    void push_back(ListNode<T>& node) { node.InsertInList(&m_Root); }
    void push_front(ListNode<T>& node) { node.InsertInList(m_Root.m_Next); }
    // Links node before position.
    void insert(iterator position, ListNode<T>& node) { node.InsertInList(position.GetNode()); }
    void erase(ListNode<T>& node) { node.RemoveFromList(); }

    // Every member ends up unlinked; their owners are not touched.
    void clear()
    {
        ListElement* e = m_Root.m_Next;
        while (e != &m_Root)
        {
            ListElement* next = e->m_Next;
            e->m_Prev = nullptr;
            e->m_Next = nullptr;
            e = next;
        }
        m_Root.m_Prev = m_Root.m_Next = &m_Root;
    }

    // Moves every node of other, first to last, to the end of this list.
    void append_list(List& other)
    {
        while (!other.empty())
            push_back(other.front());
    }

    void swap(List& other)
    {
        std::swap(m_Root.m_Prev, other.m_Root.m_Prev);
        std::swap(m_Root.m_Next, other.m_Root.m_Next);
        RepairRoot(other);
        other.RepairRoot(*this);
    }

private:
    friend class SafeListIteration<T>;

    ListNode<T>* RootNode() { return static_cast<ListNode<T>*>(&m_Root); }

    // After a swap: an empty list points at its own root, and the end nodes
    // point back at the new root.
    void RepairRoot(List& other)
    {
        if (m_Root.m_Next == &other.m_Root)
            m_Root.m_Prev = m_Root.m_Next = &m_Root;
        m_Root.m_Next->m_Prev = &m_Root;
        m_Root.m_Prev->m_Next = &m_Root;
    }

    // The root is never dereferenced as a T; it only needs the node layout.
    ListNode<T> m_Root;
};

// Walks a list whose members may unlink themselves or add members while they
// are visited: the nodes are first moved to a private list, then moved back
// one at a time. Unlinked nodes are skipped; nodes added meanwhile are not visited.
template <class T>
class SafeListIteration
{
public:
    explicit SafeListIteration(List<T>& list) : m_List(list) {}
    ~SafeListIteration() { m_List.append_list(m_Pending); }
    SafeListIteration(const SafeListIteration&) = delete;
    SafeListIteration& operator=(const SafeListIteration&) = delete;

    void Begin() { m_Pending.append_list(m_List); m_Current = nullptr; }
    // Moves the next pending node back to the walked list; false when done.
    bool Next()
    {
        if (m_Pending.empty())
        {
            m_Current = nullptr;
            return false;
        }
        m_Current = &m_Pending.front();
        m_List.push_back(*m_Current);
        return true;
    }
    ListNode<T>& GetCurrent() const { return *m_Current; }

private:
    List<T>& m_List;
    List<T> m_Pending;
    ListNode<T>* m_Current = nullptr;
};
