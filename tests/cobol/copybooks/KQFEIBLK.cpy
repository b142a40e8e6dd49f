      * Stand-in for the transaction monitor's interface block, which its
      * translator declares at the head of the linkage section of every
      * program it translates: the fields the generated programs read.
       01  KQFEIBLK.
           05  EIBTRNID                PIC X(4).
           05  EIBTRMID                PIC X(4).
           05  EIBCALEN                PIC S9(4) COMP.
           05  EIBFN                   PIC X(2).
           05  EIBRCODE                PIC X(6).
           05  EIBRESP                 PIC S9(8) COMP.
