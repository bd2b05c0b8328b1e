// The game's own singly linked list of owned element pointers, addressed by 1-based index.
// A cached cursor makes the usual walk, Get(1) to Get(Count()), cost one step per element.
#pragma once

#include <concepts>

#include "world/effect.h"

template <class T>
struct SListNode {
    T* m_data;             // null in the sentinel
    SListNode<T>* m_next;  // null in the last node
};

// Owns its nodes and elements: Remove, Reset and the destructor delete what they drop.
// A list is never copied; its holder keeps it by value and lends it by pointer or reference.
template <class T>
class CLinkedList {
public:
    CLinkedList() { Start(); }
    ~CLinkedList() { Release(); }

    CLinkedList(const CLinkedList&) = delete;
    CLinkedList& operator=(const CLinkedList&) = delete;

    // Puts the cursor before element i; false (cursor unmoved) when i is out of range.
    bool Seek(int i)
    {
        if (i < 1 || i > m_count)
            return false;
        if (i < m_cursorIndex) {
            m_cursor = m_head;
            m_cursorIndex = 1;
        }
        while (m_cursorIndex != i) {
            m_cursor = m_cursor->m_next;
            m_cursorIndex += 1;
        }
        return true;
    }

    void Reset()
    {
        Release();
        Start();
    }

    void Append(T* p)
    {
        SListNode<T>* node = new SListNode<T>{p, nullptr};
        m_tail->m_next = node;
        m_tail = node;
        m_count += 1;
    }

    // Deletes element i; the elements behind it move one index down.
    void Remove(int i)
    {
        if (!Seek(i))
            return;
        SListNode<T>* victim = m_cursor->m_next;
        m_cursor->m_next = victim->m_next;
        m_count -= 1;
        delete victim->m_data;
        delete victim;
        if (Seek(m_count))
            m_tail = m_cursor->m_next;
        else
            m_tail = m_cursor;
    }

    T* Get(int i)
    {
        if (!Seek(i))
            return nullptr;
        return m_cursor->m_next->m_data;
    }

    int Count() const { return m_count; }

    // Effect records only: ages every record by one tick and drops those that reach the
    // end of their burst.
    void Age()
        requires std::same_as<T, SEffect>
    {
        const int lifetime = 15;
        int i = 1;
        while (i < Count() + 1) {
            T* record = Get(i);
            record->m_age += 1;
            if (record->m_age >= lifetime)
                Remove(i);
            else
                i += 1;
        }
    }

    SListNode<T>* m_head;    // the sentinel
    SListNode<T>* m_cursor;  // the node just before element m_cursorIndex
    SListNode<T>* m_tail;    // the last element's node, the sentinel when empty
    int m_cursorIndex;
    int m_count;

private:
    void Start()
    {
        m_head = new SListNode<T>{nullptr, nullptr};
        m_cursor = m_head;
        m_tail = m_head;
        m_cursorIndex = 1;
        m_count = 0;
    }

    // Deletes every element and node, the sentinel included.
    void Release()
    {
        SListNode<T>* node = m_head;
        while (node) {
            SListNode<T>* next = node->m_next;
            delete node->m_data;
            delete node;
            node = next;
        }
    }
};
