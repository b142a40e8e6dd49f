      * Stand-in for the run-time copybook UXRRLQYZ of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZWORDS.
           05  QYZMNO PIC S9(4) COMP.
             88  QYZMNO-NO-ERROR VALUE 0.
             88  QYZMNO-ERROR VALUES 1 THRU 9998 -9999 THRU -1.
             88  QYZMNO-RE-CONVERSE VALUE 9999.
           05  QYZMNO-MSG-FILE-SW PIC X.
             88  QYZMNO-APP-MSG-FILE VALUE "Y".
             88  QYZMNO-SYS-MSG-FILE VALUE "N".
           05  QYZMSG PIC X(78).
             88  QYZMSG-SPACES VALUE SPACES.
