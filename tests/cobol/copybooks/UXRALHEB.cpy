      * Stand-in for the run-time copybook UXRALHEB of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZHEB-MAP.
           05  QYZHEB-NAME PIC X(8).
           05  QYZHEB-GROUP PIC X(8).
           05  FILLER PIC X.
             88  QYZHEB-ALARM-RESET VALUE "N".
           05  FILLER PIC X.
             88  QYZHEB-EDIT-NOT-DONE VALUE "N".
           05  FILLER PIC X.
             88  QYZHEB-NOT-MODIFIED VALUE "N".
           05  FILLER PIC X.
             88  QYZHEB-NOT-SET-PAGE VALUE "N".
           05  FILLER PIC X.
             88  QYZHEB-SET-CLEARED VALUE "Y".
           05  QYZHEB-RSVD PIC X(75).
