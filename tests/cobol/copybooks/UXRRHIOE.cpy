      * Stand-in for the run-time copybook UXRRHIOE of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZIOE-NLS-DEP-CTL-BLOCK.
           05  QYZIOE-SYSGREGRL-DD-OFF PIC S9(8) COMP.
           05  QYZIOE-SYSGREGRL-MM-OFF PIC S9(8) COMP.
           05  QYZIOE-SYSGREGRL-YYYY-OFF PIC S9(8) COMP.
           05  QYZIOE-SYSGREGRN-LONG PIC X(64).
           05  QYZIOE-SYSJULIAN-LONG PIC X(64).
           05  QYZIOE-SYSJULL-DDD-OFF PIC S9(8) COMP.
           05  QYZIOE-SYSJULL-YYYY-OFF PIC S9(8) COMP.
