/*
 * Checks the linked list that holds walls, items, balls and effect records, and the ball list with
 * its splitter state. Elements are made with new and handed over by Append; the list then deletes
 * them in Remove, Reset or its destructor, which counters of live objects confirm. Indexes start
 * at 1, a sentinel node without data heads the chain, and a cached cursor remembers where the last
 * lookup ended. After changes the tests therefore compare the links with the cached count, tail
 * and cursor.
 */
#include <gtest/gtest.h>

#include "tests/world/world_test_support.h"
#include "world/ball_list.h"
#include "world/effect.h"
#include "world/linked_list.h"

namespace {

// An element that counts how many of its kind are alive.
struct Counted {
    static int s_live;
    int m_id;
    explicit Counted(int id) : m_id(id) { s_live++; }
    ~Counted() { s_live--; }
};
int Counted::s_live = 0;

// Counting kinds of the game's objects, released only through their virtual destructors.
int g_liveObjects = 0;
struct CountedWall : CWall {
    CountedWall() { g_liveObjects++; }
    ~CountedWall() override { g_liveObjects--; }
};
struct CountedItem : CItem {
    CountedItem() { g_liveObjects++; }
    ~CountedItem() override { g_liveObjects--; }
};
struct CountedBall : CBall {
    CountedBall() { g_liveObjects++; }
    ~CountedBall() override { g_liveObjects--; }
};

class LinkedListTest : public ::testing::Test {
protected:
    // The counter is static and outlives a fixture, so a test that failed halfway would otherwise
    // spoil the counts of the next one.
    void SetUp() override { Counted::s_live = 0; }

    // Ids run from 1 to n, so in a freshly filled list an element's id equals its index; after a
    // removal the difference shows how far it moved.
    void Fill(int n)
    {
        for (int i = 1; i <= n; i++)
            m_list.Append(new Counted(i));
    }

    // Follows the links from the sentinel and checks them against the cached fields.
    void ExpectConsistent()
    {
        SListNode<Counted>* node = m_list.m_head;
        for (int i = 0; i < m_list.m_count; i++) {
            // The assertion stops the walk before a null link is followed, but it leaves only this
            // helper, not the calling test.
            ASSERT_NE(node->m_next, nullptr);
            node = node->m_next;
        }
        EXPECT_EQ(node, m_list.m_tail);
        EXPECT_EQ(m_list.m_tail->m_next, nullptr);
        SListNode<Counted>* cursor = m_list.m_head;
        // The cursor stands on the node before the element at m_cursorIndex: the sentinel for
        // index 1, the node of element 2 for index 3. With forward links only, that predecessor is
        // what Remove needs to unlink an element.
        for (int i = 1; i < m_list.m_cursorIndex; i++)
            cursor = cursor->m_next;
        EXPECT_EQ(cursor, m_list.m_cursor);
    }

    // The index must be in range, since Get returns null otherwise and this dereferences it.
    int IdAt(int i) { return m_list.Get(i)->m_id; }

    CLinkedList<Counted> m_list;
};

TEST_F(LinkedListTest, NewListIsTheSentinelAlone)
{
    EXPECT_EQ(m_list.Count(), 0);
    EXPECT_EQ(m_list.m_cursor, m_list.m_head);
    EXPECT_EQ(m_list.m_tail, m_list.m_head);
    EXPECT_EQ(m_list.m_head->m_data, nullptr);
    EXPECT_EQ(m_list.m_head->m_next, nullptr);
    EXPECT_EQ(m_list.m_cursorIndex, 1);
    EXPECT_EQ(m_list.Get(1), nullptr);
}

TEST_F(LinkedListTest, GetWalksForwardFromTheCursorAndRestartsToGoBack)
{
    Fill(5);
    EXPECT_EQ(IdAt(3), 3);
    EXPECT_EQ(m_list.m_cursorIndex, 3);
    ExpectConsistent();
    // The links lead forward only, so going from 3 back to 1 has to start again at the sentinel.
    EXPECT_EQ(IdAt(1), 1);
    EXPECT_EQ(m_list.m_cursor, m_list.m_head);
    EXPECT_EQ(IdAt(2), 2);
    EXPECT_EQ(IdAt(5), 5);
    EXPECT_EQ(m_list.m_cursorIndex, 5);
    ExpectConsistent();
}

TEST_F(LinkedListTest, OutOfRangeIndexesLeaveTheListAndCursorAlone)
{
    Fill(5);
    m_list.Get(2);
    SListNode<Counted>* cursor = m_list.m_cursor;
    // With five elements these are the values just outside both ends and a negative one; a cursor
    // that moved before the range check would show up here.
    for (int i : {0, -1, 6}) {
        EXPECT_FALSE(m_list.Seek(i)) << i;
        EXPECT_EQ(m_list.Get(i), nullptr) << i;
        m_list.Remove(i);
        EXPECT_EQ(m_list.m_cursor, cursor) << i;
        EXPECT_EQ(m_list.m_cursorIndex, 2) << i;
    }
    EXPECT_EQ(m_list.Count(), 5);
    EXPECT_EQ(Counted::s_live, 5);
}

TEST_F(LinkedListTest, AppendLinksBehindTheTailWithoutMovingTheCursor)
{
    Fill(2);
    m_list.Get(2);
    Counted* third = new Counted(3);
    m_list.Append(third);
    EXPECT_EQ(m_list.m_tail->m_data, third);
    // The cursor still points before element 2, and the following Get(3) has to walk on from there
    // to the new node.
    EXPECT_EQ(m_list.m_cursorIndex, 2);
    EXPECT_EQ(m_list.Get(3), third);
    ExpectConsistent();
}

TEST_F(LinkedListTest, RemovingTheOnlyElementLeavesTheTailAtTheSentinel)
{
    Fill(1);
    // The removed node is also the tail. If m_tail kept pointing at it, the Append below would
    // link the new element behind a freed node.
    m_list.Remove(1);
    EXPECT_EQ(m_list.Count(), 0);
    EXPECT_EQ(m_list.m_tail, m_list.m_head);
    EXPECT_EQ(m_list.m_head->m_next, nullptr);
    EXPECT_EQ(Counted::s_live, 0);

    Counted* next = new Counted(7);
    m_list.Append(next);
    EXPECT_EQ(m_list.Get(1), next);
    ExpectConsistent();
}

TEST_F(LinkedListTest, RemovingTheLastElementMakesTheOneBeforeItTheTail)
{
    Fill(3);
    m_list.Remove(3);
    // Appending id 4 afterwards gives ids 1, 2, 4, which proves the new node hangs behind the new
    // tail.
    EXPECT_EQ(m_list.m_tail->m_data->m_id, 2);
    ExpectConsistent();
    m_list.Append(new Counted(4));
    EXPECT_EQ(m_list.Count(), 3);
    EXPECT_EQ(IdAt(2), 2);
    EXPECT_EQ(IdAt(3), 4);
    EXPECT_EQ(Counted::s_live, 3);
}

TEST_F(LinkedListTest, RemovingInsideMovesTheFollowersDownAndKeepsTheTail)
{
    Fill(5);
    // This puts the cursor past the element about to be removed, so Remove(2) has to go back and
    // leave the cursor and its index agreeing with each other.
    m_list.Get(4);
    m_list.Remove(2);
    EXPECT_EQ(Counted::s_live, 4);
    EXPECT_EQ(m_list.m_tail->m_data->m_id, 5);
    ExpectConsistent();
    EXPECT_EQ(IdAt(2), 3);
    EXPECT_EQ(IdAt(4), 5);
    EXPECT_EQ(m_list.Get(5), nullptr);
}

TEST_F(LinkedListTest, WalkRereadingCountVisitsElementsAppendedOnTheWay)
{
    Fill(2);
    int visited = 0;
    // Count() is read again on each pass: it rises from 2 to 3 while element 1 is visited, so the
    // loop runs a third time.
    for (int i = 1; i <= m_list.Count(); i++) {
        if (m_list.Get(i)->m_id == 1)
            m_list.Append(new Counted(3));
        visited++;
    }
    EXPECT_EQ(visited, 3);
}

TEST_F(LinkedListTest, WalkThatRemovesLooksAtTheSameIndexAgain)
{
    Fill(5);
    int i = 1;
    // A removal moves the followers down by one, so i advances only when an element is kept. At i
    // = 2 the ids 2, 3 and 4 go one after another, then 5 is kept; stepping on after removing 2
    // would skip 3.
    while (i <= m_list.Count()) {
        if (m_list.Get(i)->m_id % 2 == 0 || m_list.Get(i)->m_id == 3)
            m_list.Remove(i);
        else
            i++;
    }
    ASSERT_EQ(m_list.Count(), 2);
    EXPECT_EQ(IdAt(1), 1);
    EXPECT_EQ(IdAt(2), 5);
    ExpectConsistent();
}

TEST_F(LinkedListTest, ResetReleasesEverythingAndStartsAfresh)
{
    Fill(5);
    // Leaves the cursor deep in the list, where it would point at a freed node if Reset did not
    // return it to the sentinel.
    m_list.Get(4);
    m_list.Reset();
    EXPECT_EQ(m_list.Count(), 0);
    EXPECT_EQ(m_list.Get(1), nullptr);
    EXPECT_EQ(Counted::s_live, 0);
    EXPECT_EQ(m_list.m_cursorIndex, 1);
    EXPECT_EQ(m_list.m_tail, m_list.m_head);

    m_list.Append(new Counted(9));
    EXPECT_EQ(IdAt(1), 9);
}

TEST_F(LinkedListTest, DestroyingAListReleasesItsElements)
{
    {
        CLinkedList<Counted> list;
        list.Append(new Counted(1));
        list.Append(new Counted(2));
        list.Remove(1);
        EXPECT_EQ(Counted::s_live, 1);
    }
    EXPECT_EQ(Counted::s_live, 0);
}

TEST(ListOwnershipTest, WallsItemsAndBallsGoThroughTheirVirtualDestructors)
{
    g_liveObjects = 0;
    {
        CLinkedList<CWall> walls;
        CLinkedList<CItem> items;
        CBallList balls;
        for (int i = 0; i < 3; i++) {
            walls.Append(new CountedWall);
            items.Append(new CountedItem);
            balls.Append(new CountedBall);
        }
        // Three of each kind make 9. One removal from each list leaves 6, and resetting items and
        // balls leaves the 2 walls.
        EXPECT_EQ(g_liveObjects, 9);
        walls.Remove(2);
        items.Remove(2);
        balls.Remove(2);
        EXPECT_EQ(g_liveObjects, 6);
        items.Reset();
        balls.Reset();
        EXPECT_EQ(g_liveObjects, 2);
        // A list stays usable after Reset; these two and the remaining walls are left for the list
        // destructors at the end of the block.
        items.Append(new CountedItem);
        balls.Append(new CountedBall);
    }
    EXPECT_EQ(g_liveObjects, 0);
}

SEffect* NewRecord(int age)
{
    // The third value is the age, the only one the tests below look at.
    return new SEffect{10, 20, age, 2, 200, 90, EFFECT_BURST};
}

TEST(EffectAgeTest, AgesEveryRecordOnceAndDropsThoseReachingFifteen)
{
    CLinkedList<SEffect> records;
    // The two records of age 14 reach 15 and go, while 3 becomes 4. The first removal moves the
    // middle record to index 1, so ageing has to handle that index again, and only once per
    // record.
    records.Append(NewRecord(14));
    records.Append(NewRecord(3));
    records.Append(NewRecord(14));
    records.Age();
    ASSERT_EQ(records.Count(), 1);
    EXPECT_EQ(records.Get(1)->m_age, 4);

    // 13 becomes 14, one short of the limit, so this record survives the second pass.
    records.Append(NewRecord(13));
    records.Age();
    ASSERT_EQ(records.Count(), 2);
    EXPECT_EQ(records.Get(1)->m_age, 5);
    EXPECT_EQ(records.Get(2)->m_age, 14);
}

TEST(BallListTest, NewListHasNoBallsNoRecordsAndTheSplitterOff)
{
    CBallList balls;
    EXPECT_EQ(balls.Count(), 0);
    EXPECT_EQ(balls.Get(1), nullptr);
    EXPECT_EQ(balls.m_effects.Count(), 0);
    EXPECT_FALSE(balls.m_splitting);
    EXPECT_EQ(balls.m_splitInterval, 0);
    EXPECT_EQ(balls.m_lastSplit, 0);
}

TEST(BallListTest, ListOperationsAreThoseOfTheLinkedList)
{
    CBallList balls;
    BallProbe* first = AddBall(balls, 1, 1, 0, 10, 10, 0, true, 0);
    AddBall(balls, 2, 1, 0, 20, 20, 0, true, 0);
    // AddBall returns the ball it appended, so the test can compare addresses; the list remains
    // the owner.
    BallProbe* third = AddBall(balls, 3, 1, 0, 30, 30, 0, true, 0);
    EXPECT_TRUE(balls.Seek(3));
    EXPECT_FALSE(balls.Seek(4));
    balls.Remove(2);
    EXPECT_EQ(balls.Count(), 2);
    EXPECT_EQ(balls.Get(1), first);
    EXPECT_EQ(balls.Get(2), third);
    EXPECT_EQ(balls.m_balls.m_tail->m_data, third);
}

TEST(BallListTest, ResetReleasesBallsAndRecordsAndStopsTheSplitter)
{
    CBallList balls;
    AddBall(balls, 4, 1, 0, 400, 300, 0, true, 0);
    balls.m_effects.Append(NewRecord(0));
    balls.StartSplitting(500);
    // This step moves m_lastSplit from 0 to 600, so Reset has a nonzero value to clear in each
    // splitter field.
    balls.SplitStep(600);
    ASSERT_TRUE(balls.m_splitting);
    ASSERT_EQ(balls.m_lastSplit, 600);

    balls.Reset();
    EXPECT_EQ(balls.Count(), 0);
    EXPECT_EQ(balls.m_effects.Count(), 0);
    EXPECT_FALSE(balls.m_splitting);
    EXPECT_EQ(balls.m_splitInterval, 0);
    EXPECT_EQ(balls.m_lastSplit, 0);
}

} // namespace
