      * Stand-in for the run-time copybook UXRAHMGC of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZMGC-PROFILE.
           05  QYZMGC-COB-SYS PIC X(64).
