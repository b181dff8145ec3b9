# An unbalanced six-column trial for the reports of models 192, 194 and 195
# (one reader, one fit: the columns are the same random effects, only their
# names differ) and its REML fit by lme4; tests/test_fatorial_selecao.cpp
# keeps the numbers as constants. Run from this folder:
#   Rscript gerar192.R
# It rewrites modelo192.txt and prints the variance components, the block
# solutions and the BLUPs of every level.
suppressPackageStartupMessages(library(lme4))
options(digits = 12)
ctrl <- lmerControl(optimizer = "bobyqa", optCtrl = list(maxfun = 1e5), calc.derivs = FALSE)

# 5 male lines (parent 1, g1) x 4 female lines (parent 2, g2): 20 crosses
# (F1, g3), each bound to one of 4 groups (F2 population, g4: cross (m, f)
# to group (m + f) mod 4 + 1, so every group holds five crosses). Three
# replicates (the fixed column), each of 4 incomplete blocks of 5 plots (the
# random-block column), 2 plants per plot; 12 records lost.
set.seed(592)
M <- 5; F <- 4; R <- 3; K <- 2
gm <- rnorm(M, 0, 1.0); gf <- rnorm(F, 0, 0.9); q <- matrix(rnorm(M * F, 0, 0.7), M, F)
gg <- rnorm(4, 0, 0.6); rr <- rnorm(R, 0, 1)
d <- NULL; i <- 0
for (r in 1:R) {
  ordem <- sample(M * F)
  for (ib in 1:4) {
    ub <- rnorm(1, 0, 0.8)
    for (j in ordem[(5 * ib - 4):(5 * ib)]) {
      m <- (j - 1) %% M + 1; f <- (j - 1) %/% M + 1; g <- (m + f) %% 4 + 1
      for (k in 1:K) {
        i <- i + 1
        y <- round(40 + rr[r] + ub + gm[m] + gf[f] + q[m, f] + gg[g] + rnorm(1, 0, 0.9), 2)
        d <- rbind(d, data.frame(ind = paste0("I", i), macho = paste0("M", m), rep = paste0("R", r),
                                 femea = paste0("F", f), cruz = paste0("M", m, "F", f), grupo = paste0("G", g),
                                 binc = paste0("R", r, "I", ib), arvore = k, y = y))
      }
    }
  }
}
d <- d[-sort(sample(nrow(d), 12)), ]
cab <- paste(c("Individuo", "Macho", "Repeticao", "Femea", "Cruzamento", "Grupo", "Bloco", "Arvore", "Valor"),
             collapse = " ")
writeLines(c(cab, apply(d, 1, function(r) paste(r, collapse = " "))), "modelo192.txt")

fit <- lmer(y ~ 0 + rep + (1 | macho) + (1 | femea) + (1 | cruz) + (1 | grupo) + (1 | binc), data = d,
            REML = TRUE, control = ctrl)
cat("records", nrow(d), "\n")
vc <- as.data.frame(VarCorr(fit))
print(vc[, c("grp", "vcov")], row.names = FALSE)
cat("fixef\n"); print(fixef(fit))
re <- ranef(fit)
for (g in c("macho", "femea", "cruz", "grupo")) { cat("ranef", g, "\n"); print(re[[g]]) }
